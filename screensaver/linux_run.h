// The Linux program's run on whatever backend it started on: its
// modes, the data folder, where its errors go and its exit codes. The entry
// parses the command line and picks the backend; everything after that is
// here, portable, and tested on the headless backend.
//
// In a window handed over by a host (-root, -window-id) the host owns the
// input and the end: errors go to the error sink (stderr) and the quit
// signals end the run. In a window of its own they go to the error box.
// Either way they are told in words (English, or Japanese by the locale),
// each picture's failure once until that picture loads again, and a building
// picture that fails does not stop the scene: the picture shown before stays
// and the waves keep running. Exit codes: 0 normal end, 1 an error that ends
// it, 2 a bad command line (an unreadable --data folder among them).
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "screensaver/linux_command_line.h"
#include "screensaver/run.h"
#include "ui/platform/backend.h"
#include "ui/platform/file_io.h"
#include "ui/platform/platform.h"

namespace tavrel {

struct LinuxRunContext {
  // Where errors are told, one line each without the program's name.
  ErrorSink tell;
  // The environment (XSCREENSAVER_WINDOW).
  ui::EnvironmentLookup env;
  // 0 when a path names a folder that may be read, else the errno why not
  // (the data folder's search, and the check of --data).
  std::function<int(const std::string&)> folder_error;
  // The stamp of a picture file, so that an unchanged one is not decoded
  // again (PictureCache); empty: every load reads its file anew.
  std::function<std::optional<ui::FileStamp>(const std::string&)> stamp_of;
};

// What the program asks of the backend factory for these options.
ui::BackendRequest BackendRequestFor(const LinuxOptions& options, const ui::EnvironmentLookup& env);

// Runs the scene as the options say until it ends; returns the exit code.
int RunLinux(ui::Platform& platform, const LinuxOptions& options, const LinuxRunContext& context);

}  // namespace tavrel
