// tavrel-floor-car-web: the least a moving car can cost in a web page. The
// canvas's device pixels live in wasm memory; a browser timeout on a 100 ms
// grid moves a car-sized rectangle (134 x 98, the car at 1920 x 1080) by
// seven pixels, and only the two strips that changed are put on the canvas.
// Built as the page is (one HTML file); scripts/bench opens it in Chromium.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kCarW = 134, kCarH = 98, kStep = 7, kLeft = 711;
// Canvas pixels are RGBA bytes; as little-endian words, 0xAABBGGRR.
constexpr uint32_t kBackground = 0xFF202020, kCar = 0xFF41FFA0;

std::vector<uint32_t> g_pixels;
int g_w = 0, g_h = 0, g_top = 0, g_dir = kStep;
double g_next = 0;

// Puts rows [y, y + h) of columns [x, x + w) of the framebuffer on the
// canvas: one ImageData views the framebuffer in wasm memory (made again if
// memory grew, which makes a new buffer), and only the rectangle is copied.
EM_JS(void, PutStrip, (const uint32_t* pixels, int width, int height, int x, int y, int w, int h), {
  let view = Module.floorView;
  if (!view || view.buffer !== HEAPU8.buffer) {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    view = Module.floorView = {buffer : HEAPU8.buffer, image : new ImageData(bytes, width, height),
                               context : document.getElementById("scene").getContext("2d")};
  }
  view.context.putImageData(view.image, 0, 0, x, y, w, h);
});

void Fill(int top, int height, uint32_t colour) {
  for (int y = top; y < top + height; ++y)
    for (int x = kLeft; x < kLeft + kCarW; ++x) g_pixels[static_cast<size_t>(y * g_w + x)] = colour;
}

void Tick(void*) {
  const int old_top = g_top;
  if (g_top + g_dir < 0 || g_top + g_dir + kCarH > g_h) g_dir = -g_dir;
  g_top += g_dir;
  // The strip it left gets the background, the strip it entered the car.
  const int left = g_top > old_top ? old_top : g_top + kCarH;
  const int entered = g_top > old_top ? old_top + kCarH : g_top;
  Fill(left, kStep, kBackground);
  Fill(entered, kStep, kCar);
  PutStrip(g_pixels.data(), g_w, g_h, kLeft, left, kCarW, kStep);
  PutStrip(g_pixels.data(), g_w, g_h, kLeft, entered, kCarW, kStep);
  // The next tick on the grid, however late this one ran.
  const double now = emscripten_get_now();
  while (g_next <= now) g_next += 100;
  emscripten_set_timeout(Tick, g_next - now, nullptr);
}

}  // namespace

int main() {
  double css_w = 0, css_h = 0;
  emscripten_get_element_css_size("#scene", &css_w, &css_h);
  const double ratio = emscripten_get_device_pixel_ratio();
  g_w = static_cast<int>(css_w * ratio + 0.5);
  g_h = static_cast<int>(css_h * ratio + 0.5);
  emscripten_set_canvas_element_size("#scene", g_w, g_h);
  g_pixels.assign(static_cast<size_t>(g_w) * static_cast<size_t>(g_h), kBackground);
  Fill(0, kCarH, kCar);
  PutStrip(g_pixels.data(), g_w, g_h, 0, 0, g_w, g_h);
  g_next = emscripten_get_now() + 100;
  emscripten_set_timeout(Tick, 100, nullptr);
}
