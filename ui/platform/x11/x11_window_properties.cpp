// What a top-level window of ours tells the desktop about itself, so that
// window managers, taskbars, pagers and session tools treat it as they treat
// any well-behaved program's: who made it (WM_CLASS from the program's file
// name, _NET_WM_PID and WM_CLIENT_MACHINE, which let a desktop find or end
// the process), its caption in UTF-8 and in the locale's encoding, how it
// may be sized (WM_NORMAL_HINTS), that it takes the keyboard (WM_HINTS), the
// close box (WM_DELETE_WINDOW) and the program's icon (_NET_WM_ICON).
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

#include "ui/platform/x11/x11_internal.h"

namespace ui {

namespace {

void SetClass(const X11Platform::Impl& x, Window w) {
  // The instance is the program's name ("tavrel"); the class is the same
  // capitalized ("Tavrel"), as desktops match both to a program's entry.
  std::string name = x.voice->name, cls = x.voice->name;
  if (!cls.empty()) cls[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cls[0])));
  XClassHint hint{};
  hint.res_name = name.data();
  hint.res_class = cls.data();
  XSetClassHint(x.display, w, &hint);
}

void SetOrigin(const X11Platform::Impl& x, Window w) {
  const long pid = getpid();
  XChangeProperty(x.display, w, x.net_wm_pid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  char host[HOST_NAME_MAX + 1] = {};
  if (gethostname(host, sizeof host - 1) != 0) return;
  char* list[1] = {host};
  XTextProperty text{};
  if (XStringListToTextProperty(list, 1, &text)) {
    XSetWMClientMachine(x.display, w, &text);
    XFree(text.value);
  }
}

void SetSizeHints(Display* d, Window w, const CreateParams& params) {
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return;
  // The program places and sizes its windows itself (a form centred on the
  // screen), and may keep the user from making one too small to show.
  hints->flags = PPosition | PSize;
  if (params.min_client.width > 0 || params.min_client.height > 0) {
    hints->flags |= PMinSize;
    hints->min_width = std::max(1, params.min_client.width);
    hints->min_height = std::max(1, params.min_client.height);
  }
  XSetWMNormalHints(d, w, hints);
  XFree(hints);
}

void SetInputHints(Display* d, Window w) {
  XWMHints* hints = XAllocWMHints();
  if (!hints) return;
  hints->flags = InputHint | StateHint;
  hints->input = True;
  hints->initial_state = NormalState;
  XSetWMHints(d, w, hints);
  XFree(hints);
}

}  // namespace

void SetTopLevelProperties(const X11Platform::Impl& x, Window w, const CreateParams& params) {
  Display* d = x.display;
  Atom protocols[1] = {x.wm_delete_window};
  XSetWMProtocols(d, w, protocols, 1);
  SetClass(x, w);
  SetOrigin(x, w);
  SetSizeHints(d, w, params);
  SetInputHints(d, w);
  if (!params.Description().caption) {
    // A popup: no frame or title bar from the window manager.
    const long hints[5] = {2, 0, 0, 0, 0};  // flags: decorations; decorations: none
    XChangeProperty(d, w, x.motif_wm_hints, x.motif_wm_hints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
  }
  SetIconProperty(x, w);
}

void SetIconProperty(const X11Platform::Impl& x, Window w) {
  if (x.icon.empty()) return;
  XChangeProperty(x.display, w, x.net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(x.icon.data()), static_cast<int>(x.icon.size()));
}

void SetCaptionProperties(const X11Platform::Impl& x, Window w, const std::string& caption) {
  Display* d = x.display;
  for (const Atom name : {x.net_wm_name, x.net_wm_icon_name})
    XChangeProperty(d, w, name, x.utf8_string, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption.data()), static_cast<int>(caption.size()));
  // Older window managers read WM_NAME, in the locale's encoding or as
  // compound text where it cannot hold the caption.
  std::string copy = caption;
  char* list[1] = {copy.data()};
  XTextProperty text{};
  if (Xutf8TextListToTextProperty(d, list, 1, XStdICCTextStyle, &text) >= Success) {
    XSetWMName(d, w, &text);
    XSetWMIconName(d, w, &text);
    XFree(text.value);
  }
}

std::vector<long> IconProperty(std::span<const IconPicture> pictures) {
  std::vector<long> value;
  for (const IconPicture& p : pictures) {
    if (p.width <= 0 || p.height <= 0 || p.argb.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height))
      continue;
    value.push_back(p.width);
    value.push_back(p.height);
    // Format 32 properties travel as longs in Xlib, whatever their width.
    for (const uint32_t pixel : p.argb) value.push_back(static_cast<long>(pixel));
  }
  return value;
}

}  // namespace ui
