#include "installer/setup_form.h"

namespace tavrel {

TForm1* Form1 = nullptr;

namespace {

// The window was laid out on a display of 101 pixels per inch; the form is
// scaled from there to the screen's DPI when it is created.
constexpr int kDesignDpi = 101;
constexpr uint32_t kButtonGreen = 0x008000;

ui::Font SetupFont(int height, bool bold, uint32_t color) {
  ui::Font font;
  font.spec.face = "ＭＳ Ｐゴシック";
  font.spec.height = height;
  font.spec.bold = bold;
  font.color = color;
  return font;
}

}  // namespace

TForm1::TForm1(ui::Application& app, FileSystem& fs) : Form(app, "Form1", "TForm1"), fs_(fs) {
  SetDesignDpi(kDesignDpi);
  SetCaption(kInstallerCaption);
  SetBorderStyle(ui::BorderStyle::kSingle);
  SetBorderIcons(ui::border_icons::kSystemMenu | ui::border_icons::kMinimize);
  SetPosition(ui::FormPosition::kDesktopCenter);
  SetColor(ui::clr::kBlue);
  SetFont(SetupFont(13, false, ui::clr::kBlue));
  SetClientSize(346, 132);

  Label1 = Add<ui::Label>("Label1");
  Label1->SetFont(SetupFont(17, false, ui::clr::kWhite));
  // Not transparent: the label paints its own background, the window's blue.
  Label1->SetColor(ui::clr::kBlue);
  Label1->SetTransparent(false);
  Label1->SetWordWrap(false);
  Label1->SetAutoSize(true);
  Label1->SetBounds(9, 17, 0, 0);

  const ui::Font button_font = SetupFont(14, true, kButtonGreen);
  ButtonInst = Add<ui::Button>("ButtonInst");
  ButtonInst->SetBounds(52, 78, 88, 36);
  ButtonInst->SetCaption(kInstallButtonCaption);
  ButtonInst->SetFont(button_font);
  ButtonInst->SetTabOrder(0);

  ButtonCancel = Add<ui::Button>("ButtonCancel");
  ButtonCancel->SetBounds(173, 78, 88, 36);
  ButtonCancel->SetCaption(kCancelButtonCaption);
  ButtonCancel->SetFont(button_font);
  ButtonCancel->SetTabOrder(1);

  OnCreate = [this](ui::Component& s) { FormCreate(s); };
  ButtonInst->OnClick = [this](ui::Component& s) { ButtonInstClick(s); };
  ButtonCancel->OnClick = [this](ui::Component& s) { ButtonCancelClick(s); };
}

void TForm1::FormCreate(ui::Component&) {
  src_dir_ = SrcDirFromExeName(App().ExeName());
  Label1->SetCaption(kInstallerLabelText);
}

void TForm1::ButtonCancelClick(ui::Component&) { Close(); }

void TForm1::ButtonInstClick(ui::Component&) {
  const InstallOutcome outcome = RunInstall(fs_, src_dir_);
  App().ShowMessageBox(InstallMessage(outcome), App().Title(), ui::MessageBoxIcon::kNone);
  FinishInstall(fs_, src_dir_, outcome);
  Close();
}

}  // namespace tavrel
