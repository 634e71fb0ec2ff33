// The installer's window on the headless backend: its texts and layout, and
// what each way of leaving it does to a temporary folder tree with a fake
// Windows folder (the copy plan's own cases are tested beside the plan).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "installer/posix_file_system.h"
#include "installer/setup_form.h"
#include "installer/setup_main.h"
#include "ui/platform/headless/headless_platform.h"
#include "ui/tests/fake_text.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class SetUpWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tavrel-setup-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    dist_ = root_ / "配布 folder";
    windows_ = root_ / "Windows";
    fs::create_directories(windows_);
    WriteText(dist_ / "TavrelSetUp.exe", "installer");
    WriteText(dist_ / "タブレル.scr", "screensaver");
    for (std::string_view name : kDataFileNames) WriteText(dist_ / "TavrelData" / name, std::string(name));
    WriteText(dist_ / "ReadMe.txt", "read me");
    files_ = std::make_unique<PosixFileSystem>(windows_.string());
  }
  void TearDown() override { fs::remove_all(root_); }

  // Runs the installer on a screen of this DPI; `while_shown` runs once the
  // window is up, inside the message loop. Returns the exit code.
  int Run(int dpi, const std::function<void()>& while_shown) {
    platform_ = std::make_unique<ui::HeadlessPlatform>(1024, 768, dpi);
    platform_->SetTextRasterizer(ui::testing::CreateBlockTextRasterizer());
    platform_->SetProgramFilePath((dist_ / "TavrelSetUp.exe").string());
    platform_->SetRunLimit(60'000);
    platform_->At(100, while_shown);
    const int code = RunSetUp(*platform_, *files_);
    EXPECT_TRUE(platform_->QuitPosted()) << "the window did not close";
    return code;
  }

  // A click at the centre of a button, in screen coordinates.
  void ClickOn(const ui::Control& button) {
    const ui::Rect client = Client();
    platform_->Click(client.left + button.Left() + button.Width() / 2,
                     client.top + button.Top() + button.Height() / 2);
  }
  ui::Rect Client() const {
    const auto windows = platform_->Windows();
    const ui::Rect outer = windows.front().rect;
    // The headless frame: 3-pixel border, 22-pixel caption.
    return ui::Rect::FromBounds(outer.left + 3, outer.top + 25, Form1->ClientWidth(), Form1->ClientHeight());
  }

  std::vector<std::string> InstalledFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(windows_))
      if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), windows_).string());
    std::sort(files.begin(), files.end());
    return files;
  }
  std::string SrcDir() const { return dist_.string() + "/"; }

  fs::path root_, dist_, windows_;
  std::unique_ptr<PosixFileSystem> files_;
  std::unique_ptr<ui::HeadlessPlatform> platform_;
};

TEST_F(SetUpWindow, ShowsItsTextsAndLayoutScaledFromTheDesignDpi) {
  struct Case {
    int dpi;
    ui::Size client;
    ui::Rect label, inst, cancel;  // left, top, right, bottom
  };
  // Designed at 101 DPI; on a 96-DPI screen everything shrinks by 96/101, the
  // label's fonts too (block text: each character as wide as the font is high).
  const Case cases[] = {
      {101, {346, 132}, {9, 17, 9 + 20 * 17, 17 + 2 * 17}, {52, 78, 140, 114}, {173, 78, 261, 114}},
      {96, {329, 125}, {9, 16, 9 + 20 * 16, 16 + 2 * 16}, {49, 74, 133, 108}, {164, 74, 248, 108}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    Run(c.dpi, [&] {
      ASSERT_NE(Form1, nullptr);
      EXPECT_EQ(platform_->ApplicationTitle(), "タブレルセットアップ");
      const auto windows = platform_->Windows();
      ASSERT_EQ(windows.size(), 1u);
      const auto& w = windows.front();
      EXPECT_EQ(w.class_name, "TForm1");
      EXPECT_EQ(w.caption, "タブレルのインストール");
      EXPECT_TRUE(w.visible);
      // Fixed single frame, system menu and minimise only.
      EXPECT_EQ(w.style & (ui::ws::kCaption | ui::ws::kSysMenu | ui::ws::kMinimizeBox | ui::ws::kMaximizeBox |
                           ui::ws::kThickFrame),
                ui::ws::kCaption | ui::ws::kSysMenu | ui::ws::kMinimizeBox);
      EXPECT_EQ(w.rect.left, (1024 - w.rect.Width()) / 2);
      EXPECT_EQ(w.rect.top, (768 - w.rect.Height()) / 2);
      EXPECT_EQ((ui::Size{Form1->ClientWidth(), Form1->ClientHeight()}), c.client);

      EXPECT_EQ(Form1->Label1->Caption(),
                "タブレルのインストールを開始します。\r「インストール」ボタンを押してください。");
      EXPECT_EQ(Form1->Label1->BoundsRect(), c.label);
      EXPECT_EQ(Form1->ButtonInst->Caption(), "インストール");
      EXPECT_EQ(Form1->ButtonInst->BoundsRect(), c.inst);
      EXPECT_EQ(Form1->ButtonCancel->Caption(), "キャンセル");
      EXPECT_EQ(Form1->ButtonCancel->BoundsRect(), c.cancel);
      EXPECT_TRUE(Form1->ButtonInst->Focused());
      EXPECT_EQ(Form1->SrcDir(), SrcDir());

      // Blue window, white text on the label's own blue (the gap after its
      // first character), green button captions.
      const ui::Bitmap shot = platform_->Capture(w.handle);
      const ui::Rect l = c.label;
      EXPECT_EQ(shot.At(2, 2), 0x0000FFu);
      EXPECT_EQ(shot.At(l.left + 2, l.top + 2), 0xFFFFFFu);
      const int glyph = l.Height() / 2;
      EXPECT_EQ(shot.At(l.left + glyph - 1, l.top + 2), 0x0000FFu);
      bool green = false;
      for (int x = c.inst.left; x < c.inst.right; ++x) green = green || shot.At(x, (c.inst.top + c.inst.bottom) / 2) == 0x008000u;
      EXPECT_TRUE(green) << "no green caption on the install button";

      // The caption bar's close box: the program ends.
      platform_->SysCommand(w.handle, ui::sc::kClose, nullptr);
    });
    EXPECT_TRUE(InstalledFiles().empty());
    EXPECT_TRUE(platform_->MessageBoxes().empty());
  }
}

TEST_F(SetUpWindow, CancelEndsWithoutCopyingAnything) {
  EXPECT_EQ(Run(96, [&] { ClickOn(*Form1->ButtonCancel); }), 0);
  EXPECT_TRUE(InstalledFiles().empty());
  EXPECT_FALSE(fs::exists(windows_ / "TavrelData"));
  EXPECT_TRUE(platform_->MessageBoxes().empty());
  EXPECT_TRUE(files_->opened_documents().empty());
}

TEST_F(SetUpWindow, InstallCopiesReportsThenOpensTheReadMeAndCloses) {
  // The box stays open a while: the read-me must wait until it is dismissed.
  bool opened_while_box_open = true;
  EXPECT_EQ(Run(96,
                [&] {
                  platform_->SetMessageBoxOpenTime(1000);
                  platform_->At(platform_->Now() + 500,
                                [&] { opened_while_box_open = !files_->opened_documents().empty(); });
                  ClickOn(*Form1->ButtonInst);
                }),
            0);
  EXPECT_FALSE(opened_while_box_open);
  const std::vector<std::string> installed = {
      "TavrelData/Billding1.jpg", "TavrelData/Billding2.jpg", "TavrelData/Hito0.bmp", "TavrelData/Hito1.bmp",
      "TavrelData/Hito2.bmp",     "TavrelData/Hito3.bmp",     "タブレル.scr"};
  EXPECT_EQ(InstalledFiles(), installed);
  ASSERT_EQ(platform_->MessageBoxes().size(), 1u);
  const auto& box = platform_->MessageBoxes().front();
  EXPECT_EQ(box.text,
            "タブレルをインストールしました。\r「コントロールパネル」－「画面」－「スクリーンセーバー」で\r"
            "「タブレル」 を設定してください。");
  EXPECT_EQ(box.caption, "タブレルセットアップ");
  EXPECT_EQ(box.icon, ui::MessageBoxIcon::kNone);
  EXPECT_EQ(files_->opened_documents(), std::vector<std::string>{SrcDir() + "ReadMe.txt"});
}

TEST_F(SetUpWindow, WithoutTheScreensaverTheFailureIsReportedAndNothingOpens) {
  fs::remove(dist_ / "タブレル.scr");
  // Enter presses the install button, which holds the focus.
  EXPECT_EQ(Run(96, [&] { platform_->PressKey(ui::vk::kReturn); }), 0);
  ASSERT_EQ(platform_->MessageBoxes().size(), 1u);
  EXPECT_EQ(platform_->MessageBoxes().front().text, "タブレルのインストールに失敗しました。");
  EXPECT_EQ(platform_->MessageBoxes().front().caption, "タブレルセットアップ");
  EXPECT_EQ(platform_->MessageBoxes().front().icon, ui::MessageBoxIcon::kNone);
  EXPECT_TRUE(files_->opened_documents().empty());
  EXPECT_FALSE(fs::exists(windows_ / "タブレル.scr"));
}

}  // namespace
}  // namespace tavrel
