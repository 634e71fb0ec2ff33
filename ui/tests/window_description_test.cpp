// What a window is, read from the style bits a form's creation-parameters
// hook leaves: the words every backend but Windows reads them in.
#include <gtest/gtest.h>

#include <string>

#include "ui/platform/platform.h"

namespace ui {
namespace {

struct DescriptionCase {
  const char* name;
  uint32_t style;
  WindowDescription want;
};

class Description : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(Description, ReadsTheStyleBits) {
  CreateParams params;
  params.style = GetParam().style;
  const WindowDescription d = params.Description();
  const WindowDescription& want = GetParam().want;
  EXPECT_EQ(d.caption, want.caption);
  EXPECT_EQ(d.border, want.border);
  EXPECT_EQ(d.child, want.child);
  EXPECT_EQ(d.resizable, want.resizable);
}

const DescriptionCase kCases[] = {
    // A borderless form (the scene): nothing of the desktop's around it.
    {"Popup", ws::kPopup | ws::kClipChildren, {}},
    {"Single", ws::kCaption | ws::kSysMenu | ws::kClipChildren, {.caption = true}},
    {"Sizeable", ws::kCaption | ws::kThickFrame, {.caption = true, .resizable = true}},
    // The preview form in a host's window, as its hook leaves it.
    {"Child", ws::kChild | ws::kClipChildren, {.child = true}},
    {"ThinBorder", ws::kPopup | ws::kBorder, {.border = true}},
    // Half of the caption's bits is not a caption.
    {"DialogFrameAlone", ws::kDlgFrame, {}},
};

INSTANTIATE_TEST_SUITE_P(CreateParams, Description, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace ui
