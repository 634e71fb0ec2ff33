// The application object: the main-window rule, showing and closing, the
// error report around handlers, the run time's error box, form scaling to the
// screen's DPI and the creation-parameters hook.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "ui/app/run_time_error.h"
#include "ui/error.h"
#include "ui/picture/png_file.h"
#include "ui/tests/widget_fixture.h"
#include "ui/widgets/image.h"
#include "ui/widgets/label.h"

namespace ui::testing {
namespace {

using App = WidgetTest;

TEST_F(App, RunWithoutAFormReturnsAtOnce) {
  app_->Run();
  EXPECT_TRUE(platform_.Windows().empty());
  EXPECT_EQ(platform_.Now(), 0);
}

TEST_F(App, FirstFormIsTheMainFormWithItsWindowMadeAtOnceAndHidden) {
  PlainForm* first = app_->CreateForm<PlainForm>();
  PlainForm* second = app_->CreateForm<PlainForm>();
  EXPECT_EQ(app_->MainForm(), first);
  ASSERT_NE(first->Handle(), 0u);
  EXPECT_EQ(second->Handle(), 0u) << "only the main form's window is made at creation";
  ASSERT_EQ(platform_.Windows().size(), 1u);
  EXPECT_EQ(platform_.Windows()[0].class_name, "TTestForm");
  EXPECT_FALSE(platform_.Windows()[0].visible);
}

TEST_F(App, DestroyedMainFormPassesItsPartToTheEarliestFormLeft) {
  PlainForm* first = app_->CreateForm<PlainForm>();
  PlainForm* second = app_->CreateForm<PlainForm>();
  PlainForm* third = app_->CreateForm<PlainForm>();
  second->Show();
  third->Show();
  app_->DestroyForm(first);
  EXPECT_EQ(app_->MainForm(), second);
  EXPECT_FALSE(app_->Terminated());
  ASSERT_EQ(platform_.Windows().size(), 2u) << "the first one's window went with it";
  app_->DestroyForm(third);
  EXPECT_EQ(app_->MainForm(), second) << "another form's going leaves the main form";
  app_->DestroyForm(second);
  EXPECT_EQ(app_->MainForm(), nullptr);
  EXPECT_TRUE(app_->Terminated()) << "no form is left to run";
  EXPECT_TRUE(platform_.Windows().empty());
}

TEST_F(App, RunShowsTheMainFormAfterItsShowHandlerAndEndsWhenItCloses) {
  PlainForm* form = app_->CreateForm<PlainForm>();
  bool visible_during_show = true;
  form->OnShow = [&](Component&) { visible_during_show = platform_.Windows()[0].visible; };
  form->SetKeyPreview(true);
  form->OnKeyDown = [&](Component&, uint16_t&, ShiftState) { form->Close(); };
  platform_.At(1500, [&] {
    EXPECT_TRUE(platform_.Windows()[0].visible);
    EXPECT_TRUE(platform_.ApplicationWindowVisible()) << "the taskbar entry shows with the main form";
    platform_.PressKey(vk::kShift);
  });
  app_->Run();
  EXPECT_FALSE(visible_during_show);
  EXPECT_TRUE(app_->Terminated());
  EXPECT_EQ(platform_.Now(), 1500);
}

TEST_F(App, HiddenApplicationWindowStaysHiddenWhenTheMainFormShows) {
  PlainForm* form = app_->CreateForm<PlainForm>();
  form->OnShow = [&](Component&) { app_->HideApplicationWindow(); };
  platform_.SetRunLimit(10);
  app_->Run();
  EXPECT_FALSE(platform_.ApplicationWindowVisible());
  EXPECT_TRUE(platform_.Windows()[0].visible);
}

TEST_F(App, AnErrorInAHandlerIsReportedAndTheProgramGoesOn) {
  PlainForm* form = app_->CreateForm<PlainForm>();
  Image* img = form->Add<Image>("Img");
  img->SetBounds(0, 0, 10, 10);
  img->SetPicture(Solid(1, 1, 0xFF0000));
  const Picture before = img->GetPicture();
  Timer* timer = form->AddTimer("Timer1");
  timer->SetInterval(100);
  int ticks = 0;
  timer->SetOnTimer([&](Component&) {
    ++ticks;
    if (ticks == 1) img->LoadFromFile("/nonexistent/TavrelData/Hito2.bmp");
  });
  form->OnShow = [&](Component&) { throw Error("EConvertError", "'x' は整数ではありません"); };
  platform_.SetRunLimit(350);
  app_->Run();
  ASSERT_EQ(platform_.MessageBoxes().size(), 2u);
  const auto& show_box = platform_.MessageBoxes()[0];
  EXPECT_EQ(show_box.text, "'x' は整数ではありません.");
  EXPECT_EQ(show_box.caption, "テスト");
  EXPECT_EQ(show_box.icon, MessageBoxIcon::kStop);
  EXPECT_TRUE(platform_.Windows()[0].visible) << "the window is shown all the same";
  EXPECT_EQ(platform_.MessageBoxes()[1].text, "ファイル /nonexistent/TavrelData/Hito2.bmp は開けません.");
  EXPECT_EQ(platform_.MessageBoxes()[1].at, 100);
  EXPECT_EQ(img->GetPicture(), before) << "a failed load keeps the old picture";
  EXPECT_EQ(ticks, 3) << "the timer goes on after the report";
}

// The block rasterizer, failing its first `failures` renders as a font that
// cannot be made does.
class FailingText : public TextRasterizer {
 public:
  explicit FailingText(int failures) : failures_(failures) {}
  TextExtent Measure(const FontSpec& font, std::string_view utf8) override { return blocks_->Measure(font, utf8); }
  TextMask Render(const FontSpec& font, std::string_view utf8) override {
    if (failures_ > 0) {
      --failures_;
      throw Error("EOutOfResources", "フォントを作成できません");
    }
    return blocks_->Render(font, utf8);
  }

 private:
  int failures_;
  std::unique_ptr<TextRasterizer> blocks_ = CreateBlockTextRasterizer();
};

TEST_F(App, AFailureWhilePaintingIsReportedOnceAndTheNextEventPaints) {
  platform_.SetTextRasterizer(std::make_unique<FailingText>(1));
  PlainForm* form = app_->CreateForm<PlainForm>();
  Label* label = form->Add<Label>("Label1");
  label->SetAutoSize(false);
  label->SetBounds(0, 0, 20, 12);
  label->SetFont({{"ＭＳ Ｐゴシック", 8, false}, 0xFFFFFF});
  label->SetCaption("I");
  Timer* timer = form->AddTimer("ElvTimer");
  timer->SetInterval(100);
  int ticks = 0;
  timer->SetOnTimer([&](Component&) { ++ticks; });
  platform_.SetRunLimit(350);
  app_->Run();  // the first frame fails inside Show, outside any handler of the form
  ASSERT_EQ(platform_.MessageBoxes().size(), 1u);
  EXPECT_EQ(platform_.MessageBoxes()[0].text, "フォントを作成できません.");
  EXPECT_EQ(platform_.MessageBoxes()[0].caption, "テスト");
  EXPECT_EQ(ticks, 3) << "the timer goes on after the report";
  EXPECT_EQ(Frame(*form).At(0, 0), 0xFFFFFFu) << "the text is painted once the rasterizer works";
}

TEST_F(App, AFramebufferThatCannotBeMadeIsReportedWithTheSystemsText) {
  platform_.FailNextFramebuffer("この操作を完了するのに十分な記憶域がありません。");
  PlainForm* form = app_->CreateForm<PlainForm>();
  Timer* timer = form->AddTimer("Timer1");
  timer->SetInterval(100);
  int ticks = 0;
  timer->SetOnTimer([&](Component&) { ++ticks; });
  platform_.SetRunLimit(150);
  app_->Run();
  ASSERT_EQ(platform_.MessageBoxes().size(), 1u);
  EXPECT_EQ(platform_.MessageBoxes()[0].text, "この操作を完了するのに十分な記憶域がありません。");
  EXPECT_EQ(platform_.MessageBoxes()[0].icon, MessageBoxIcon::kStop);
  EXPECT_EQ(ticks, 1);
  const Bitmap frame = Frame(*form);
  ASSERT_FALSE(frame.Empty()) << "the next event makes the framebuffer";
  EXPECT_EQ(frame.At(0, 0), 0x000080u) << "and paints the form";
}

TEST_F(App, ReportsDoNotStackWhileABoxIsOpenButTimersKeepTicking) {
  PlainForm* form = app_->CreateForm<PlainForm>();
  Timer* timer = form->AddTimer("ElvTimer");
  timer->SetInterval(100);
  std::vector<int64_t> ticks;
  timer->SetOnTimer([&](Component&) {
    ticks.push_back(platform_.Now());
    throw Error("EJPEG", "JPEG エラー #42");
  });
  platform_.SetMessageBoxOpenTime(250);
  platform_.SetRunLimit(1000);
  app_->Run();
  std::vector<int64_t> box_times;
  for (const auto& box : platform_.MessageBoxes()) box_times.push_back(box.at);
  EXPECT_EQ(box_times, (std::vector<int64_t>{100, 400, 700, 1000}));
  EXPECT_EQ(ticks, (std::vector<int64_t>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
}

TEST_F(App, RunTimeErrorBoxNamesTheClassTheProgramAndTheMessage) {
  platform_.SetProgramFilePath("/srv/windows/タブレル.scr");
  EXPECT_EQ(ReportRunTimeError(platform_, "EConvertError", "'abc' は整数ではありません"), 1);
  ASSERT_EQ(platform_.MessageBoxes().size(), 1u);
  const auto& box = platform_.MessageBoxes()[0];
  EXPECT_EQ(box.caption, "アプリケーション エラー");
  EXPECT_EQ(box.icon, MessageBoxIcon::kStop);
  EXPECT_NE(box.text.find("EConvertError"), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("タブレル.scr"), std::string::npos) << box.text;
  EXPECT_EQ(box.text.find("/srv/windows"), std::string::npos) << "the file's name, not its path";
  const std::string tail = "\r\n'abc' は整数ではありません.";
  EXPECT_EQ(box.text.substr(box.text.size() - tail.size()), tail);
  EXPECT_EQ(RunTimeErrorText("EOSError", "a.scr", 0x401000, "m"),
            sizeof(void*) == 8 ? "例外 EOSError がモジュール a.scr のアドレス 0000000000401000 で発生しました。\r\nm."
                               : "例外 EOSError がモジュール a.scr のアドレス 00401000 で発生しました。\r\nm.");
  EXPECT_EQ(ErrorClassName(Error("EFOpenError", "x")), "EFOpenError");
}

// Both reports end the message with one full stop: added when the message has
// none, not doubled when it ends with "." or "。" as system texts do.
struct FullStopCase {
  const char* name;
  const char* message;
  const char* shown;
};

void PrintTo(const FullStopCase& c, std::ostream* os) { *os << c.name; }

class ReportFullStop : public WidgetTest, public ::testing::WithParamInterface<FullStopCase> {};

TEST_P(ReportFullStop, HandlerBoxAndRunTimeBox) {
  const FullStopCase& c = GetParam();
  PlainForm* form = app_->CreateForm<PlainForm>();
  form->OnShow = [&](Component&) { throw Error("EOSError", c.message); };
  platform_.SetRunLimit(10);
  app_->Run();
  ASSERT_EQ(platform_.MessageBoxes().size(), 1u);
  EXPECT_EQ(platform_.MessageBoxes()[0].text, c.shown);
  const std::string run_time = RunTimeErrorText("EOSError", "a.scr", 0x401000, c.message);
  const std::string tail = std::string("\r\n") + c.shown;
  ASSERT_GE(run_time.size(), tail.size());
  EXPECT_EQ(run_time.substr(run_time.size() - tail.size()), tail);
}

INSTANTIATE_TEST_SUITE_P(
    App, ReportFullStop,
    ::testing::Values(FullStopCase{"EnglishSystemText", "Invalid window handle.", "Invalid window handle."},
                      FullStopCase{"JapaneseSystemText", "ウィンドウ ハンドルが無効です。",
                                   "ウィンドウ ハンドルが無効です。"},
                      FullStopCase{"OpenError", "ファイル a.jpg は開けません", "ファイル a.jpg は開けません."},
                      FullStopCase{"JpegError", "JPEG エラー #42", "JPEG エラー #42."},
                      FullStopCase{"EndsWithAnotherFullWidthSign", "エラー！", "エラー！."},
                      FullStopCase{"Empty", "", "."}),
    [](const ::testing::TestParamInfo<FullStopCase>& param_info) { return std::string(param_info.param.name); });

// A preview-like form: borderless, made a child of a given window by its
// creation-parameters hook.
class ChildForm : public Form {
 public:
  ChildForm(Application& app, NativeHandle parent) : Form(app, "PrvForm", "TPrvForm"), parent_(parent) {
    SetBorderStyle(BorderStyle::kNone);
    SetBounds(200, 145, 353, 329);
    OnResize = [this](Component&) { ++resizes; };
  }
  int resizes = 0;

 protected:
  void CreateParams(ui::CreateParams& params) override {
    Form::CreateParams(params);
    params.parent = parent_;
    params.style = (params.style & ~ws::kPopup) | ws::kChild;
  }

 private:
  NativeHandle parent_;
};

TEST_F(App, CreationParametersHookMakesAChildWindowOrFailsAsTheSystemDoes) {
  try {
    app_->CreateForm<ChildForm>(0);
    ADD_FAILURE() << "no error for a child without a parent";
  } catch (const Error& e) {
    EXPECT_EQ(e.class_name(), "EInvalidOperation");
    EXPECT_STREQ(e.what(), "コントロール 'PrvForm' は親ウィンドウを持っていません");
  }
  EXPECT_TRUE(platform_.Windows().empty());
}

TEST_F(App, ChildOfANonWindowIsTheSystemsError) {
  EXPECT_THROW(app_->CreateForm<ChildForm>(0x7777), Error);
}

TEST_F(App, ChildWindowSizedToItsHostAndEndingWithIt) {
  const NativeHandle host = platform_.AddForeignWindow(Rect::FromBounds(100, 100, 152, 112));
  ChildForm* form = app_->CreateForm<ChildForm>(host);
  ASSERT_EQ(platform_.Windows().size(), 1u);
  EXPECT_EQ(platform_.Windows()[0].parent, host);
  form->SetBounds(0, 0, 152, 112);
  EXPECT_EQ(form->ClientWidth(), 152);
  EXPECT_EQ(form->resizes, 1);
  Rect r;
  ASSERT_TRUE(platform_.GetWindowRect(form->Handle(), &r));
  EXPECT_EQ(r, Rect::FromBounds(100, 100, 152, 112));
  platform_.At(2000, [&] { platform_.DestroyWindow(host); });
  app_->Run();
  EXPECT_TRUE(app_->Terminated()) << "the main form's window went with its host";
  EXPECT_EQ(platform_.Now(), 2000);
}

// A scene-like form answering the screensaver command itself.
class CommandForm : public PlainForm {
 public:
  explicit CommandForm(Application& app) : PlainForm(app) {
    OnClose = [this](Component&, CloseAction&) { ++closes; };
  }
  int closes = 0;

 protected:
  bool SysCommand(uint32_t command, intptr_t* result) override {
    if (command != sc::kScreenSave) return false;
    *result = 1;
    return true;
  }
};

TEST_F(App, SystemCommandsGoToTheFormFirstAndOnToTheDefault) {
  CommandForm* form = app_->CreateForm<CommandForm>();
  form->Show();
  intptr_t result = 0;
  EXPECT_TRUE(platform_.SysCommand(form->Handle(), sc::kScreenSave, &result));
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(platform_.SysCommand(form->Handle(), sc::kMonitorPower, &result));
  EXPECT_FALSE(platform_.SysCommand(form->Handle(), sc::kScreenSave | 1, &result)) << "compared as a whole";
  EXPECT_EQ(form->closes, 0);
  EXPECT_FALSE(platform_.SysCommand(form->Handle(), sc::kClose, &result));
  EXPECT_EQ(form->closes, 1) << "the default handling of close closes the form";
  EXPECT_TRUE(app_->Terminated());
}

TEST_F(App, InputMethodCursorAndTheSavedFrame) {
  PlainForm* form = app_->CreateForm<PlainForm>(4, 3);
  form->SetImeMode(ImeMode::kDisable);
  EXPECT_FALSE(platform_.Windows()[0].ime_enabled);
  EXPECT_EQ(platform_.ShowCursor(false), -1);
  EXPECT_EQ(platform_.ShowCursor(true), 0);
  form->Show();
  const std::string path = std::string(TAVREL_UI_FAILURE_DIR) + "/saved-frame.png";
  std::filesystem::create_directories(TAVREL_UI_FAILURE_DIR);
  platform_.SavePng(form->Handle(), path);
  ExpectSamePixels(ReadPng(path), Solid(4, 3, 0x000080), "saved-frame");
  std::filesystem::remove(path);
}

class DesignedForm : public Form {
 public:
  explicit DesignedForm(Application& app) : Form(app, "Form1", "TForm1") {
    SetBorderStyle(BorderStyle::kNone);
    SetClientSize(700, 550);
    SetFont({{"ＭＳ Ｐゴシック", 12, false}, 0});
    Pic = Add<Image>("Pic");
    Pic->SetBounds(10, 21, 95, 70);
    Lbl = Add<Label>("Lbl");
    Lbl->SetAutoSize(false);
    Lbl->SetBounds(3, 5, 11, 16);
    Lbl->SetFont({{"ＭＳ Ｐゴシック", 16, true}, 0xFF0000});
    OnCreate = [this](Component&) {
      Made = Add<Image>("Made");
      Made->SetBounds(1, 2, 3, 4);
      created_pic = Pic->BoundsRect();
    };
  }
  Image *Pic, *Made = nullptr;
  Label* Lbl;
  Rect created_pic;
};

TEST(FormScaling, DesignedPositionsSizesAndFontsFollowTheScreenDpi) {
  struct Case {
    int dpi;
    Rect pic, lbl;
    int font, client_w, client_h;
  };
  const Case cases[] = {
      {96, {10, 21, 105, 91}, {3, 5, 14, 21}, 16, 700, 550},
      {120, {13, 26, 132, 114}, {4, 6, 18, 26}, 20, 875, 688},
      {144, {15, 32, 158, 137}, {5, 8, 22, 32}, 24, 1050, 825},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    HeadlessPlatform platform(1920, 1080, c.dpi);
    platform.SetTextRasterizer(CreateBlockTextRasterizer());
    Application app(platform);
    DesignedForm* f = app.CreateForm<DesignedForm>();
    EXPECT_EQ(f->Pic->BoundsRect(), c.pic);
    EXPECT_EQ(f->created_pic, c.pic) << "scaled before the create handler runs";
    EXPECT_EQ(f->Lbl->BoundsRect(), c.lbl);
    EXPECT_EQ(f->Lbl->GetFont().spec.height, c.font);
    EXPECT_EQ(f->ClientWidth(), c.client_w);
    EXPECT_EQ(f->ClientHeight(), c.client_h);
    EXPECT_EQ(f->Made->BoundsRect(), (Rect{1, 2, 4, 6})) << "widgets made at run time are not scaled";
  }
}

TEST_F(App, WithoutSystemBoxesAnErrorShowsAModalFormOfOurs) {
  platform_.SetMessageBoxesDrawnByForms(true);
  PlainForm* form = app_->CreateForm<PlainForm>(120, 90);
  int ticks = 0, keys = 0, clicks = 0;
  Timer* timer = form->AddTimer("Ticker");
  timer->SetInterval(100);
  timer->SetOnTimer([&](Component&) {
    if (++ticks == 5) throw Error("EFOpenError", "ファイル x は開けません");
  });
  timer->SetEnabled(true);
  form->SetKeyPreview(true);
  form->OnKeyDown = [&](Component&, uint16_t&, ShiftState) {
    ++keys;
    form->Close();
  };
  form->OnMouseDown = [&](Component&, MouseButton, ShiftState, int, int) { ++clicks; };
  platform_.At(1000, [&] {
    const auto windows = platform_.Windows();
    ASSERT_EQ(windows.size(), 2u);
    const auto& box = windows[1];
    EXPECT_EQ(box.class_name, "TMessageForm");
    EXPECT_EQ(box.caption, "テスト");
    EXPECT_TRUE(box.visible);
    EXPECT_EQ(box.style & ws::kCaption, ws::kCaption);
    EXPECT_GT(ticks, 8) << "the form's timer ticks while the box is open";
    platform_.Click(2, 2);  // the form, beside the centred box
    platform_.PressKey(vk::kShift);
  });
  platform_.At(1100, [&] {
    EXPECT_EQ(clicks, 0) << "the form takes no input under the box";
    ASSERT_EQ(platform_.Windows().size(), 2u) << "Shift does not dismiss the box";
    platform_.PressKey(vk::kReturn);
  });
  platform_.At(1200, [&] {
    ASSERT_EQ(platform_.Windows().size(), 1u) << "Enter dismissed the box";
    EXPECT_EQ(keys, 0);
    platform_.PressKey(vk::kSpace);
  });
  platform_.SetRunLimit(5000);
  app_->Run();
  EXPECT_EQ(keys, 1) << "after the box the form has its input back";
  EXPECT_EQ(platform_.Now(), 1200);
  EXPECT_TRUE(platform_.MessageBoxes().empty()) << "no system box was asked for";
}

}  // namespace
}  // namespace ui::testing
