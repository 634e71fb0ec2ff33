// Text through GDI, for the Windows programs.
// Depends on: gdi32. Fonts are asked for with the Shift-JIS character set, so
// the system's font mapper picks a Japanese face when the named one is missing
// (under Wine it maps to whatever Japanese font is installed).
// Cannot: draw more than one line, or give the same pixels on every Windows
// version: antialiasing is asked for, but a face's own table may turn it off
// at small heights, and then the coverage is all or nothing.
// Each line is drawn white on black into a 32-bit DIB section and its
// brightness read back as coverage; GDI caches the glyphs itself.
#include <windows.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "ui/error.h"
#include "ui/platform/win32/wide_text.h"
#include "ui/pixel_index.h"
#include "ui/text/text_rasterizer.h"

namespace ui {
namespace {

struct FontKey {
  std::string face;
  int height;
  bool bold;
  bool operator<(const FontKey& other) const {
    return std::tie(face, height, bold) < std::tie(other.face, other.height, other.bold);
  }
};

class GdiRasterizer : public TextRasterizer {
 public:
  GdiRasterizer() : dc_(CreateCompatibleDC(nullptr)) {
    if (!dc_) throw Error("EOutOfResources", "描画用のデバイス コンテキストを作れません");
  }
  ~GdiRasterizer() override {
    if (dib_) {
      SelectObject(dc_, old_bitmap_);
      DeleteObject(dib_);
    }
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));  // a selected font cannot be deleted
    for (auto& [key, font] : fonts_) DeleteObject(font);
    DeleteDC(dc_);
  }
  GdiRasterizer(const GdiRasterizer&) = delete;
  GdiRasterizer& operator=(const GdiRasterizer&) = delete;

  TextExtent Measure(const FontSpec& spec, std::string_view utf8) override {
    return MeasureWide(spec, win32::ToWide(std::string(utf8)));
  }

  TextMask Render(const FontSpec& spec, std::string_view utf8) override {
    const std::wstring text = win32::ToWide(std::string(utf8));
    const TextExtent extent = MeasureWide(spec, text);
    TextMask mask{extent.width, extent.height,
                  std::vector<uint8_t>(PixelCount(extent.width, extent.height))};
    if (mask.coverage.empty()) return mask;
    const uint32_t* pixels = Canvas(extent.width, extent.height);
    RECT all{0, 0, extent.width, extent.height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectObject(dc_, FontFor(spec));
    SetTextColor(dc_, RGB(255, 255, 255));
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    TextOutW(dc_, 0, 0, text.data(), static_cast<int>(text.size()));
    GdiFlush();
    for (int y = 0; y < extent.height; ++y) {
      for (int x = 0; x < extent.width; ++x) {
        const uint32_t p = pixels[PixelIndex(x, y, canvas_width_)];
        // Brightest channel: with ClearType forced on by the system the three differ.
        mask.coverage[PixelIndex(x, y, extent.width)] =
            static_cast<uint8_t>(std::max({p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF}));
      }
    }
    return mask;
  }

 private:
  TextExtent MeasureWide(const FontSpec& spec, const std::wstring& text) {
    SelectObject(dc_, FontFor(spec));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    SIZE size{};
    if (!text.empty()) GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
    return {static_cast<int>(size.cx), static_cast<int>(metrics.tmAscent + metrics.tmDescent)};
  }

  HFONT FontFor(const FontSpec& spec) {
    const FontKey key{spec.face, spec.height, spec.bold};
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    const std::wstring face = win32::ToWide(spec.face);
    LOGFONTW log{};
    log.lfHeight = -spec.height;  // negative: the character height, without internal leading
    log.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    log.lfCharSet = SHIFTJIS_CHARSET;
    log.lfOutPrecision = OUT_DEFAULT_PRECIS;
    log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    log.lfQuality = ANTIALIASED_QUALITY;
    log.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    wcsncpy(log.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&log);
    if (!font) throw Error("EOutOfResources", "フォントを作れません");
    fonts_[key] = font;
    return font;
  }

  // A top-down 32-bit DIB section at least this large, selected into the DC.
  const uint32_t* Canvas(int width, int height) {
    if (dib_ && width <= canvas_width_ && height <= canvas_height_) return bits_;
    if (dib_) {
      SelectObject(dc_, old_bitmap_);
      DeleteObject(dib_);
      dib_ = nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = std::max(width, canvas_width_);
    info.bmiHeader.biHeight = -std::max(height, canvas_height_);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    SetLastError(0);
    dib_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib_) throw Error("EOutOfResources", win32::LastGdiErrorText());
    canvas_width_ = info.bmiHeader.biWidth;
    canvas_height_ = -info.bmiHeader.biHeight;
    bits_ = static_cast<const uint32_t*>(bits);
    old_bitmap_ = static_cast<HBITMAP>(SelectObject(dc_, dib_));
    return bits_;
  }

  HDC dc_ = nullptr;
  HBITMAP dib_ = nullptr;
  HBITMAP old_bitmap_ = nullptr;
  const uint32_t* bits_ = nullptr;
  int canvas_width_ = 0;
  int canvas_height_ = 0;
  std::map<FontKey, HFONT> fonts_;
};

}  // namespace

std::unique_ptr<TextRasterizer> CreateGdiRasterizer() { return std::make_unique<GdiRasterizer>(); }

}  // namespace ui
