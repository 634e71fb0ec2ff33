// One test process: the cases it is given, on a desktop of their own (Xvfb) and
// the prefix of their architecture, which a fixture run of this same program
// makes once (--prepare-prefix) and removes at the end (--remove-prefix).
//   e2e_tests --arch=x64|x86 [--prepare-prefix | --remove-prefix] [gtest flags]
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "tests/e2e/e2e_main.h"

namespace e2e {

static Desktop* g_desktop = nullptr;

Desktop& TheDesktop() { return *g_desktop; }

std::string OutDir() {
  std::string dir = std::string(TAVREL_SOURCE_DIR) + "/out/e2e/" + ArchitectureName();
  RunCommand({"mkdir", "-p", dir});
  return dir;
}

}  // namespace e2e

namespace {

// CTest reports this exit status as a skipped test (SKIP_RETURN_CODE).
constexpr int kSkipped = 77;

int Run(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  enum class Mode { kCases, kPrepare, kRemove } mode = Mode::kCases;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--arch=")) {
      e2e::SelectArchitecture(std::string(arg.substr(7)));
    } else if (arg == "--prepare-prefix") {
      mode = Mode::kPrepare;
    } else if (arg == "--remove-prefix") {
      mode = Mode::kRemove;
    } else {
      std::cerr << "e2e: unknown option " << arg << "\n";
      return 2;
    }
  }
  const std::string prefix = std::string(TAVREL_E2E_PREFIXES) + "/" + e2e::ArchitectureName();
  if (mode == Mode::kRemove) {
    const int rc = e2e::RunCommand({"rm", "-rf", prefix});
    e2e::RunCommand({"rmdir", "--ignore-fail-on-non-empty", TAVREL_E2E_PREFIXES});
    return rc;
  }

  if (const std::string why = e2e::ArchitectureUnavailable(); !why.empty()) {
    std::cout << "e2e: " << e2e::ArchitectureName() << " skipped: " << why << "\n";
    return kSkipped;
  }
  if (!e2e::FileExists(e2e::DistFolder() + "/タブレル.scr")) {
    std::cerr << "e2e: " << e2e::DistFolder() << " has no タブレル.scr: run scripts/build first\n";
    return 1;
  }
  e2e::Desktop desktop(1024, 768, prefix, mode == Mode::kPrepare);
  if (mode == Mode::kPrepare) return 0;
  e2e::g_desktop = &desktop;
  const int rc = RUN_ALL_TESTS();
  e2e::g_desktop = nullptr;
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "e2e: " << e.what() << "\n";
    return 1;
  }
}
