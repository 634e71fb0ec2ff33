/*
 * Builds the whole dialog in the constructor. The message label is measured first, and the places
 * of the icon and the button and the client size are all derived from it, so the order of these
 * steps matters. The button and the dismissing keys both end in Close(). The stop picture is
 * computed pixel by pixel, so no image file is needed.
 */
#include "ui/app/message_box_form.h"

#include <algorithm>

#include "ui/widgets/button.h"
#include "ui/widgets/image.h"
#include "ui/widgets/label.h"

namespace ui {

namespace {

constexpr int kIconSize = 32;
constexpr int kMargin = 16;
constexpr int kButtonWidth = 75, kButtonHeight = 23;
constexpr int kMaxTextWidth = 420;

// The stop icon: a red disc with a white diagonal cross, on the box's face.
Bitmap StopIcon() {
  Bitmap b;
  b.width = b.height = kIconSize;
  b.pixels.assign(static_cast<size_t>(kIconSize) * kIconSize, clr::kBtnFace);
  // The centre 15.5 lies between pixels 15 and 16, which keeps the disc symmetric; the radius 15
  // leaves the outermost rows and columns in the face colour.
  const double c = (kIconSize - 1) / 2.0, r = kIconSize / 2.0 - 1;
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      const double dx = x - c, dy = y - c;
      if (dx * dx + dy * dy > r * r) continue;
      // dx - dy is a whole number, so 2.2 admits -2 to 2 and each arm is five pixels wide in a
      // row.
      const bool cross = std::abs(dx - dy) < 2.2 || std::abs(dx + dy) < 2.2;
      const bool inside_cross = std::abs(dx) < r * 0.5 && std::abs(dy) < r * 0.5;
      b.At(x, y) = cross && inside_cross ? 0xFFFFFFu : 0xD81E1Eu;
    }
  return b;
}

}  // namespace

MessageBoxForm::MessageBoxForm(Application& app, const std::string& text, const std::string& caption,
                               MessageBoxIcon icon)
    : Form(app, "MessageBox", "TMessageForm") {
  SetBorderStyle(BorderStyle::kSingle);
  SetBorderIcons(border_icons::kSystemMenu);
  SetPosition(FormPosition::kDesktopCenter);
  SetCaption(caption);
  SetFont(Font{FontSpec{"ＭＳ Ｐゴシック", 12, false}, clr::kWindowText});
  SetKeyPreview(true);

  const int text_left = icon == MessageBoxIcon::kNone ? kMargin : kMargin * 2 + kIconSize;
  Label* message = Add<Label>("Message");
  message->SetCaption(text);
  message->SetAutoSize(true);
  // Auto-size is off while the fixed width is set, then on again so that the height can follow
  // from the wrapped text.
  if (message->Width() > kMaxTextWidth) {
    message->SetWordWrap(true);
    message->SetAutoSize(false);
    message->SetBounds(0, 0, kMaxTextWidth, 0);
    message->SetAutoSize(true);
  }
  // Text lower than the icon is centred beside it: a height of 12 gives 16 + 10 = 26. Taller text
  // starts at the margin.
  const int text_top = kMargin + std::max(0, (kIconSize - message->Height()) / 2);
  message->SetLeft(text_left);
  message->SetTop(text_top);
  if (icon == MessageBoxIcon::kStop) {
    Image* picture = Add<Image>("Icon");
    picture->SetBounds(kMargin, kMargin, kIconSize, kIconSize);
    picture->SetPicture(StopIcon());
  }

  const int content_bottom = std::max(kMargin + kIconSize, text_top + message->Height());
  const int width = std::max(text_left + message->Width() + kMargin, kButtonWidth + 2 * kMargin);
  Button* ok = Add<Button>("OK");
  ok->SetCaption("OK");
  ok->SetBounds((width - kButtonWidth) / 2, content_bottom + kMargin, kButtonWidth, kButtonHeight);
  ok->OnClick = [this](Component&) { Close(); };
  SetClientSize(width, content_bottom + 2 * kMargin + kButtonHeight);

  OnKeyDown = [this](Component&, uint16_t& key, ShiftState) {
    if (key == vk::kReturn || key == vk::kSpace || key == vk::kEscape) {
      key = 0;
      Close();
    }
  };
}

}  // namespace ui
