// The Wine part of the end-to-end harness: a Wine prefix on top of a private
// Xvfb (tests/display), and the Windows programs of dist/ started in it, for
// either architecture.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/display/process.h"
#include "tests/display/xvfb.h"

namespace e2e {

// The architecture under test: "x64" runs dist/windows-x64 on the machine's own
// Wine; "x86" runs dist/windows-x86 on 32-bit Wine in the environment that
// scripts/setup-wine32 prepares (a chroot entered through scripts/wine32).
void SelectArchitecture(const std::string& name);  // throws on an unknown name
const std::string& ArchitectureName();
// Why the selected architecture cannot run here; empty when it can.
std::string ArchitectureUnavailable();

// An X server and a Wine prefix for one test process.
class Desktop : public Xvfb {
 public:
  // Starts Xvfb at the given size on a free display. With `prefix` empty, a fresh
  // temporary prefix is created and removed at the end; otherwise that prefix is
  // used and kept, created first (replacing what was there) when `create` is true.
  Desktop(int width, int height, const std::string& prefix = "", bool create = false);
  // Starts Xvfb at the given size with a temporary copy of `model`'s prefix,
  // removed at the end: a test may change the copy's settings (a DPI) and
  // leave the prefix the other tests share as it was.
  Desktop(int width, int height, const Desktop& model);
  ~Desktop() override;

  const std::string& prefix() const { return prefix_; }
  // The display's environment plus the prefix's.
  std::vector<std::string> Env() const override;
  // The prefix's Windows folder as a Linux path (drive_c/windows).
  std::string WindowsFolder() const;
  // Runs a Wine program (wine's own, as "reg") to its end; returns its exit status.
  int RunWine(const std::vector<std::string>& args) const;
  // Runs a Windows program of the architecture under test to its end; returns its stdout.
  std::string CaptureWineProgram(const std::string& program, const std::vector<std::string>& args) const;

 private:
  std::string prefix_;
  bool temporary_prefix_ = false;
};

// A Windows program started under Wine on a desktop.
class WineProcess : public Process {
 public:
  WineProcess(const Desktop& desktop, const std::string& program, const std::vector<std::string>& args,
              const std::string& working_dir = "");
};

// The distribution folder under test (dist/windows-x64 or dist/windows-x86 of
// this checkout), and the build folder of the same architecture, for its tools.
std::string DistFolder();
std::string BuildFolder();

}  // namespace e2e
