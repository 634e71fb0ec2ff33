#include "tests/wayland/wayland_support.h"

#include <cstdlib>
#include <thread>

namespace e2e {

std::string WaylandShotPath(const std::string& what) {
  const std::string dir = std::string(TAVREL_SOURCE_DIR) + "/out/wayland";
  RunCommand({"mkdir", "-p", dir});
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "wayland";
  for (char& c : name)
    if (c == '/') c = '.';
  return dir + "/" + name + "-" + what + ".png";
}

std::string StagedTavrel::Built() {
  const char* program = std::getenv("TAVREL_WAYLAND_PROGRAM");
  return program ? program : TAVREL_WAYLAND_PROGRAM;
}

StagedTavrel::StagedTavrel() {
  const std::string from = Built();
  program_ = stage_.Copy(from, "tavrel");
  stage_.Copy(from.substr(0, from.find_last_of('/')) + "/TavrelData", "TavrelData");
}

std::string TavrelOnSway::NewStderrPath(const StagedTavrel& staged) {
  static int runs = 0;
  return staged.folder() + "/tavrel-" + std::to_string(++runs) + ".stderr";
}

TavrelOnSway::TavrelOnSway(const SwaySession& sway, const StagedTavrel& staged, const std::vector<std::string>& args)
    : TavrelOnSway(sway, staged, args, NewStderrPath(staged)) {}

TavrelOnSway::TavrelOnSway(const SwaySession& sway, const StagedTavrel& staged, const std::vector<std::string>& args,
                           const std::string& stderr_path)
    : Process(
          [&] {
            std::vector<std::string> argv{staged.program()};
            argv.insert(argv.end(), args.begin(), args.end());
            return sway.AsNobody(argv);
          }(),
          {}, "", stderr_path),
      stderr_path_(stderr_path) {}

::testing::AssertionResult ShowsSceneOn(const SwaySession& sway, const std::string& output, const Area& area,
                                        const std::string& what, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  Mismatches last;
  const std::string png = WaylandShotPath(what);
  do {
    last = SceneMismatches(sway.Shot(output, png), area);
    if (last.empty()) return ::testing::AssertionSuccess();
    std::this_thread::sleep_for(100ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return ::testing::AssertionFailure() << "output " << output << ":" << Describe(last) << "\n";
}


}  // namespace e2e
