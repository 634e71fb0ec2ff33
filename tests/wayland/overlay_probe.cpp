// A window over the whole output that shows, through the Wayland backend
// alone, one of the sequences where a surface must get its buffer again
// although its pixels are those it showed before:
//   overlay  a red square shown at (10, 10), hidden, then the same red square
//            shown at (100, 100);
//   window   the window blue, hidden, then shown again with the same blue.
// Then it waits, for the test to look.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "ui/platform/wayland/wayland_platform.h"

namespace {

constexpr uint32_t kBlue = 0x0000ff, kRed = 0xff0000;

class Quiet : public ui::WindowEvents {
 public:
  void NativeKeyDown(uint16_t, ui::ShiftState) override {}
  void NativeMouseDown(ui::MouseButton, ui::ShiftState, int, int) override {}
  void NativeMouseUp(ui::MouseButton, ui::ShiftState, int, int) override {}
  void NativeMouseMove(ui::ShiftState, int, int) override {}
  bool NativeSysCommand(uint32_t, intptr_t*) override { return false; }
  void NativeCloseRequest() override {}
  void NativeResized(int, int) override {}
  void NativeTimer(int, int) override {}
  void NativeFocus() override {}
  void NativeDestroyed() override {}
};

void Fill(const ui::Surface& s, uint32_t colour) {
  for (int y = 0; y < s.height; ++y) std::fill(s.Row(y), s.Row(y) + s.width, colour);
}

// The whole window in one colour, presented.
void ShowAll(ui::NativeWindow& window, uint32_t colour) {
  const ui::Size size = window.ClientSize();
  Fill(window.Framebuffer(size.width, size.height), colour);
  const ui::Rect whole{0, 0, size.width, size.height};
  window.Present(std::span<const ui::Rect>(&whole, 1));
}

void ShowSquare(ui::NativeWindow& window, int left, int top) {
  Fill(window.Overlay(50, 50), kRed);
  window.ShowOverlay({left, top, left + 50, top + 50}, true);
  window.Present({});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string sequence = argc > 1 ? argv[1] : "";
  if (sequence != "overlay" && sequence != "window") {
    std::fprintf(stderr, "usage: %s overlay|window\n", argv[0]);
    return 2;
  }
  ui::WaylandPlatform platform(ui::ProgramVoice{"tavrel-overlay-probe", {}});
  ui::CreateParams params;
  params.layer = ui::WindowLayer::kSaver;
  Quiet events;
  std::unique_ptr<ui::NativeWindow> window = platform.CreateNativeWindow(params, events);
  window->Show(true);
  ShowAll(*window, kBlue);
  if (sequence == "overlay") {
    ShowSquare(*window, 10, 10);
    window->ShowOverlay({}, false);
    window->Present({});
    ShowSquare(*window, 100, 100);
  } else {
    window->Hide();
    window->Show(true);
    ShowAll(*window, kBlue);
  }
  platform.RunMessageLoop();
  return 0;
}
