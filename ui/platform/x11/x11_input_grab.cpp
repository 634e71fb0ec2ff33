// A saver window takes all input, with or without a window manager, and on
// every monitor: it grabs the keyboard and the pointer. Both grabs let events
// through to our own windows as usual (owner_events), so a key or the pointer
// over any saver window reaches that one, and what happens over the rest of
// the screen (a monitor no saver covers, another program's window) reaches
// the window holding the grab. One grab serves all the program's saver
// windows: the first one on the screen holds it, and when it goes, the next.
//
// Another program may hold the keyboard or the pointer for a moment (a menu
// open, a key held down in a launcher): what it holds is asked for again
// every 50 ms for about a second, then the saver goes on without it and says
// so. It still ends on whatever input reaches it.
#include <algorithm>

#include "ui/platform/posix/system.h"
#include "ui/platform/x11/x11_internal.h"
#include "ui/platform/x11/x11_window.h"

namespace ui {

namespace {

constexpr unsigned kPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
constexpr int kRetryMs = 50;
constexpr int64_t kPatienceMs = 1000;

}  // namespace

void X11Platform::Impl::JoinGrab(X11Window* window) {
  if (std::find(grab.savers.begin(), grab.savers.end(), window) == grab.savers.end()) grab.savers.push_back(window);
  if (grab.holder) return;
  grab.holder = window;
  grab.keyboard = grab.pointer = false;
  grab.asked_ms = posix::MonotonicMs();
  RetryGrab();
  if (grab.holder && !(grab.keyboard && grab.pointer)) grab_retry->Start(kRetryMs);
}

void X11Platform::Impl::RetryGrab() {
  X11Window* w = grab.holder;
  if (!w) return;
  const auto id = static_cast<Window>(w->Handle());
  if (!grab.keyboard)
    grab.keyboard = XGrabKeyboard(display, id, True, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
  if (!grab.pointer) {
    const Cursor cursor = cursor_count < 0 ? InvisibleCursor() : None;
    grab.pointer = XGrabPointer(display, id, True, kPointerEvents, GrabModeAsync, GrabModeAsync, None, cursor,
                                CurrentTime) == GrabSuccess;
  }
  if (grab.keyboard && grab.pointer) {
    grab_retry->Stop();
    return;
  }
  if (posix::MonotonicMs() - grab.asked_ms < kPatienceMs) return;
  grab_retry->Stop();
  voice->Tell(!grab.keyboard && !grab.pointer ? Notice::kKeyboardAndPointerHeld
              : !grab.keyboard                ? Notice::kKeyboardHeld
                                              : Notice::kPointerHeld);
}

void X11Platform::Impl::LeaveGrab(X11Window* window) {
  grab.savers.erase(std::remove(grab.savers.begin(), grab.savers.end(), window), grab.savers.end());
  if (grab.holder != window) return;
  grab_retry->Stop();
  if (grab.keyboard) XUngrabKeyboard(display, CurrentTime);
  if (grab.pointer) XUngrabPointer(display, CurrentTime);
  grab.holder = nullptr;
  grab.keyboard = grab.pointer = false;
  if (!grab.savers.empty()) JoinGrab(grab.savers.front());
}

void X11Platform::Impl::UpdateGrabCursor() {
  if (!grab.pointer) return;
  XChangeActivePointerGrab(display, kPointerEvents, cursor_count < 0 ? InvisibleCursor() : None, CurrentTime);
}

}  // namespace ui
