// A headless screen, block-glyph text and an application for widget tests,
// and pixel comparison that saves both images when it fails.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/app/application.h"
#include "ui/platform/headless/headless_platform.h"
#include "ui/tests/fake_text.h"

namespace ui::testing {

// A borderless form at the screen's top-left corner, so screen and client
// coordinates coincide.
class PlainForm : public Form {
 public:
  PlainForm(Application& app, int width = 64, int height = 48)
      : Form(app, "TestForm", "TTestForm") {
    SetBorderStyle(BorderStyle::kNone);
    SetBounds(0, 0, width, height);
    SetColor(0x000080);
  }
};

class WidgetTest : public ::testing::Test {
 protected:
  explicit WidgetTest(int width = 320, int height = 240, int dpi = 96)
      : platform_(width, height, dpi) {
    platform_.SetTextRasterizer(CreateBlockTextRasterizer());
    app_ = std::make_unique<Application>(platform_);
    app_->SetTitle("テスト");
  }
  Bitmap Frame(Form& form) { return platform_.Capture(form.Handle()); }

  HeadlessPlatform platform_;
  std::unique_ptr<Application> app_;
};

// Expects `actual` to equal `expected` pixel for pixel; on a difference writes
// both as PNG files named after the test and reports the first differing pixel.
void ExpectSamePixels(const Bitmap& actual, const Bitmap& expected, const std::string& name);

// A w x h picture of one colour.
Bitmap Solid(int width, int height, uint32_t color);

}  // namespace ui::testing
