// Starts the shared desktop (Xvfb + a fresh Wine prefix) once for all tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "tests/e2e/e2e_main.h"

namespace e2e {

static Desktop* g_desktop = nullptr;

Desktop& TheDesktop() { return *g_desktop; }

std::string OutDir() {
  std::string dir = std::string(TAVREL_SOURCE_DIR) + "/out/e2e";
  RunCommand({"mkdir", "-p", dir});
  return dir;
}

}  // namespace e2e

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!e2e::FileExists(e2e::DistFolder() + "/タブレル.scr")) {
    std::cerr << "e2e: " << e2e::DistFolder() << " has no タブレル.scr: run scripts/build first\n";
    return 1;
  }
  e2e::Desktop desktop(1024, 768);
  e2e::g_desktop = &desktop;
  int rc = RUN_ALL_TESTS();
  e2e::g_desktop = nullptr;
  return rc;
}
