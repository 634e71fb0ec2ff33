#include "screensaver/preview_form.h"

#include <span>

#include "screensaver/scene/geometry.h"
#include "ui/picture/picture_file.h"

extern "C" {
extern const unsigned char tavrel_preview_jpg[];
extern const unsigned long tavrel_preview_jpg_size;
}

namespace tavrel {

ui::NativeHandle HandleFromInt32(int32_t handle) {
  return static_cast<ui::NativeHandle>(static_cast<intptr_t>(handle));
}

bool HostFitsTheScene(int width, int height, int desktop_dpi) {
  const Screen area{width, height, desktop_dpi};
  return SceneFits(Screen{width, height, FittingDpi(area)});
}

ui::Bitmap BuiltInPreview() {
  return ui::DecodePicture(std::span<const uint8_t>(tavrel_preview_jpg, tavrel_preview_jpg_size), ".jpg");
}

TPrvForm::TPrvForm(ui::Application& app, PreviewRun& run) : Form(app, "PrvForm", "TPrvForm"), run_(run) {
  // The window as designed; the entry replaces its bounds with the host's.
  SetBorderStyle(ui::BorderStyle::kNone);
  SetBorderIcons(0);
  SetCaption("PrvForm");
  SetBounds(200, 145, 353, 329);
  SetClientSize(353, 329);
  SetColor(ui::clr::kBtnFace);
  SetFont(ui::Font{ui::FontSpec{"ＭＳ Ｐゴシック", 12, false}, ui::clr::kWindowText});
  SetDesignDpi(96);

  Image1 = Add<ui::Image>("Image1");
  Image1->SetBounds(0, 0, 353, 329);
  Image1->SetStretch(true);
  Image1->SetPicture(BuiltInPreview());

  ParentTimer = AddTimer("ParentTimer");
  ParentTimer->SetInterval(1000);
  ParentTimer->SetOnTimer([this](ui::Component& s) { ParentTimerTimer(s); });

  OnResize = [this](ui::Component& s) { FormResize(s); };
}

void TPrvForm::CreateParams(ui::CreateParams& params) {
  Form::CreateParams(params);
  params.parent = HandleFromInt32(run_.PrvParent);
  params.style &= ~ui::ws::kPopup;
  params.style |= ui::ws::kChild;
  params.fills_parent = run_.hosted;
}

void TPrvForm::FormResize(ui::Component&) {
  // No border: the outer size is the client area, and the picture covers it,
  // each direction stretched on its own.
  Image1->SetWidth(Width());
  Image1->SetHeight(Height());
  if (run_.hosted && HostFitsTheScene(Width(), Height(), App().GetPlatform().Screen().dpi)) {
    run_.outgrown = true;
    App().Terminate();
  }
}

void TPrvForm::ParentTimerTimer(ui::Component&) {
  // Our window normally goes with the host's and that ends the program; this
  // covers a host that vanished without destroying its window properly.
  if (!App().GetPlatform().IsWindow(HandleFromInt32(run_.PrvParent))) App().Terminate();
}

}  // namespace tavrel
