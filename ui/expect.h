// Programming errors in the widget layer (a timer id that names no timer of the
// form): in a debug build they stop the program with file and line, where they
// are found; a release build writes the same line to stderr and carries on as
// if the call had not been made, since a screensaver runs unattended. Errors
// that the system reports (a picture that will not load) are not programming
// errors: they raise ui::Error and reach the error box.
//
//   if (!UI_EXPECT(id >= 1 && id <= count)) return;
#pragma once

namespace ui {

// Returns false (after writing "file:line: expected: what" to stderr) unless
// misuse stops the program, in which case it does not return.
bool ExpectFailed(const char* what, const char* file, int line);

// Whether misuse stops the program: on in debug builds, off in release builds.
bool MisuseStops();
void SetMisuseStops(bool stops);

}  // namespace ui

#define UI_EXPECT(condition) (static_cast<bool>(condition) || ::ui::ExpectFailed(#condition, __FILE__, __LINE__))
