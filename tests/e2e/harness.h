// The Wine part of the end-to-end harness: a private Wine prefix on top of a
// private Xvfb (tests/display), and the Windows programs of dist/ started in it.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/display/process.h"
#include "tests/display/xvfb.h"

namespace e2e {

// One X server and one Wine prefix for the whole test run.
class Desktop : public Xvfb {
 public:
  // Starts Xvfb at the given size on a free display and creates a fresh prefix.
  Desktop(int width, int height);
  ~Desktop() override;

  const std::string& prefix() const { return prefix_; }
  // The display's environment plus the prefix's.
  std::vector<std::string> Env() const override;
  // The prefix's Windows folder as a Linux path (drive_c/windows).
  std::string WindowsFolder() const;

 private:
  std::string prefix_;
};

// A Windows program started under Wine on a desktop.
class WineProcess : public Process {
 public:
  WineProcess(const Desktop& desktop, const std::string& program, const std::vector<std::string>& args,
              const std::string& working_dir = "");
};

// The distribution folder under test (dist/windows-x64 of this checkout, or $TAVREL_DIST).
std::string DistFolder();

}  // namespace e2e
