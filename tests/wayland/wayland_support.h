// What the Wayland end-to-end tests share: tavrel staged where nobody can
// read it and run on a headless sway with its standard error kept, the
// screenshots under out/wayland/, and the scene checked on an output.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/display/process.h"
#include "tests/wayland/sway_session.h"
#include "tests/x11/scene_probe.h"
#include "tests/x11/xscreensaver_session.h"

namespace e2e {

// A test that needs a headless sway: skipped, with the reason, where this
// machine cannot run one.
class OnSway : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = SwaySession::Unavailable(); !why.empty()) GTEST_SKIP() << why;
  }
};

// out/wayland/<test name>-<what>.png for the running test.
std::string WaylandShotPath(const std::string& what);

// The program and its pictures, copied where nobody can read them.
class StagedTavrel {
 public:
  StagedTavrel();
  // The build tree's program, or $TAVREL_WAYLAND_PROGRAM.
  static std::string Built();
  const std::string& program() const { return program_; }
  // The stage's folder, removed with it (the runs' standard error goes there).
  const std::string& folder() const { return stage_.path(); }

 private:
  ReadableStage stage_;
  std::string program_;
};

// `tavrel` as nobody on the session; its standard error goes to a file.
class TavrelOnSway : public Process {
 public:
  TavrelOnSway(const SwaySession& sway, const StagedTavrel& staged, const std::vector<std::string>& args);
  std::string Stderr() const { return ReadFile(stderr_path_); }

 private:
  TavrelOnSway(const SwaySession& sway, const StagedTavrel& staged, const std::vector<std::string>& args,
               const std::string& stderr_path);
  static std::string NewStderrPath(const StagedTavrel& staged);
  std::string stderr_path_;
};

// Waits up to `limit` until `output` shows the scene laid out for `area` (in
// the output's pixels, with its DPI); the last screenshot is saved as
// WaylandShotPath(what), and a failure lists what differs.
::testing::AssertionResult ShowsSceneOn(const SwaySession& sway, const std::string& output, const Area& area,
                                        const std::string& what, std::chrono::milliseconds limit = 20s);


}  // namespace e2e
