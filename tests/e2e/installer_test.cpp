// The installer under Wine: its window; cancel and Alt+F4 copying nothing; a
// failed install from a distribution folder without the screensaver; an
// install into the prefix's Windows folder with the success message and the
// read-me, by a click and from the root of a drive; and the installed
// screensaver started from the Windows folder. The tests run in this order and
// share the prefix: each clears what it needs cleared.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/e2e/e2e_main.h"
#include "ui/pixel_index.h"

namespace e2e {
namespace {

constexpr char kWindowName[] = "^タブレルのインストール$";
constexpr char kBoxName[] = "^タブレルセットアップ$";
// Wine's shell opens a text file with its notepad; the window is named after
// the document or the program.
constexpr char kReadMeWindow[] = "ReadMe|Notepad|メモ帳";
const char* const kDataFiles[] = {"Billding1.jpg", "Billding2.jpg", "Hito0.bmp",
                                  "Hito1.bmp",     "Hito2.bmp",     "Hito3.bmp"};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The message box: the application's own window carries the same title but
// has no size, so only a window of some size counts.
std::string WaitForBox(const Desktop& desktop, std::chrono::milliseconds limit, Desktop::Geometry* geometry) {
  std::string box;
  WaitUntil(
      [&] {
        for (const std::string& id : desktop.FindWindows(kBoxName)) {
          auto g = desktop.WindowGeometry(id);
          if (g && g->width > 60 && g->height > 40) {
            *geometry = *g;
            box = id;
            return true;
          }
        }
        return false;
      },
      limit);
  return box;
}

// Height of the failure message's box, for comparison with the success one:
// the screen shows which text a box holds only through its size (one line
// against three).
std::optional<int> g_failure_box_height;

// A Windows system opens a text file with its editor: ".txt" is a "txtfile",
// whose open verb runs notepad. A fresh Wine prefix has the verb but leaves
// ".txt" itself unassociated, so the shell would open nothing at all.
void AssociateTextFiles(const Desktop& desktop) {
  desktop.RunWine({"reg", "add", "HKCR\\.txt", "/ve", "/d", "txtfile", "/f"});
}

// A copy of the distribution folder without the screensaver program, in a
// temporary folder that goes when the test ends, however it ends.
class DistributionWithoutScreensaver {
 public:
  DistributionWithoutScreensaver() {
    char tmpl[] = "/tmp/tavrel-e2e-dist-XXXXXX";
    if (!mkdtemp(tmpl)) return;
    root_ = tmpl;
    dir_ = root_ + "/配布";
    RunCommand({"cp", "-r", DistFolder(), dir_});
    RunCommand({"rm", "-f", dir_ + "/タブレル.scr"});
  }
  ~DistributionWithoutScreensaver() {
    if (!root_.empty()) RunCommand({"rm", "-rf", root_});
  }
  const std::string& dir() const { return dir_; }

 private:
  std::string root_, dir_;
};

// The client area's top-left corner: laid out at 101 DPI and scaled to Wine's
// 96, the client is about 329 x 125; the X window may include the frame that
// Wine draws, so it is found from the window's bottom-right.
std::pair<int, int> ClientOrigin(const Desktop::Geometry& g) { return {g.x + g.width - 329, g.y + g.height - 125}; }

// Waits until the installer's window is painted and settled: its client area
// shows the window's blue at the top-left and beside the buttons, and two
// screenshots in a row are the same (the buttons, windows of their own, paint
// after the form). By then the window stands where it stays and its message
// loop runs, so input reaches it. The window's geometry goes to *geometry and
// the last screenshot to *shot (and to save_as, when given).
bool WaitForPaintedWindow(const Desktop& desktop, const std::string& window, std::chrono::milliseconds limit,
                          Desktop::Geometry* geometry, Screenshot* shot, const std::string& save_as = "") {
  std::vector<uint8_t> previous;
  return WaitUntil(
      [&] {
        auto g = desktop.WindowGeometry(window);
        if (!g || g->width < 329 || g->height < 125) return false;
        *geometry = *g;
        *shot = desktop.TakeScreenshot(save_as);
        const bool settled = shot->rgb == previous;
        previous = shot->rgb;
        auto [cx, cy] = ClientOrigin(*g);
        return settled && shot->Near(cx + 3, cy + 3, {0, 0, 255}) && shot->Near(cx + 320, cy + 60, {0, 0, 255});
      },
      limit, 200ms);
}

// The same, for a test that needs no more than the window's readiness.
void ExpectPaintedWindow(const Desktop& desktop, const std::string& window) {
  Desktop::Geometry geometry;
  Screenshot shot;
  EXPECT_TRUE(WaitForPaintedWindow(desktop, window, 30s, &geometry, &shot)) << "the installer window was never painted";
}

// The screensaver and the six pictures in the Windows folder are those of the
// distribution folder `dist`.
void CheckInstalledFrom(const std::string& dist) {
  const std::string windows = TheDesktop().WindowsFolder();
  EXPECT_EQ(ReadAll(windows + "/タブレル.scr"), ReadAll(dist + "/タブレル.scr"));
  for (const char* name : kDataFiles) {
    const std::string installed = windows + "/TavrelData/" + name;
    ASSERT_TRUE(FileExists(installed)) << name;
    EXPECT_EQ(ReadAll(installed), ReadAll(dist + "/TavrelData/" + name)) << name;
  }
}

// Dismisses the success message; the read-me opens and the installer ends
// with exit code 0; then the read-me's window is closed (screenshot first).
void DismissAndCloseTheReadMe(WineProcess& setup, const std::string& box, const std::string& shot);

TEST(Installer, CancelAndTheCloseCommandEndWithoutCopying) {
  const Desktop& desktop = TheDesktop();
  const std::string windows = desktop.WindowsFolder();
  RunCommand({"rm", "-rf", windows + "/TavrelData", windows + "/タブレル.scr"});
  for (const bool by_cancel : {true, false}) {
    SCOPED_TRACE(by_cancel ? "cancel button" : "Alt+F4");
    WineProcess setup(desktop, DistFolder() + "/TavrelSetUp.exe", {}, desktop.prefix() + "/drive_c");
    const std::string window = desktop.WaitForWindow(kWindowName, 60s);
    ASSERT_FALSE(window.empty()) << "no installer window";
    Desktop::Geometry g;
    Screenshot shot;
    ASSERT_TRUE(WaitForPaintedWindow(desktop, window, 30s, &g, &shot)) << "the installer window was never painted";
    if (by_cancel) {
      auto [cx, cy] = ClientOrigin(g);
      // The cancel button: 164, 74, 84 x 34 once scaled.
      desktop.MouseMove(cx + 164 + 42, cy + 74 + 17);
      desktop.Click();
    } else {
      desktop.Key("alt+F4", window);
    }
    auto code = setup.WaitForExit(30s);
    ASSERT_TRUE(code.has_value()) << "the installer did not end";
    EXPECT_EQ(*code, 0);
    EXPECT_FALSE(FileExists(windows + "/TavrelData"));
    EXPECT_FALSE(FileExists(windows + "/タブレル.scr"));
  }
}

TEST(Installer, WithoutTheScreensaverReportsTheFailureAndOpensNothing) {
  const Desktop& desktop = TheDesktop();
  AssociateTextFiles(desktop);
  const DistributionWithoutScreensaver copy;
  const std::string& dist = copy.dir();
  ASSERT_TRUE(FileExists(dist + "/TavrelSetUp.exe"));
  const bool installed_before = FileExists(desktop.WindowsFolder() + "/タブレル.scr");

  WineProcess setup(desktop, dist + "/TavrelSetUp.exe", {}, desktop.prefix() + "/drive_c");
  const std::string window = desktop.WaitForWindow(kWindowName, 60s);
  ASSERT_FALSE(window.empty()) << "no installer window";
  ExpectPaintedWindow(desktop, window);
  // The install button holds the focus: Enter presses it.
  desktop.Key("Return", window);

  Desktop::Geometry box_geometry;
  const std::string box = WaitForBox(desktop, 30s, &box_geometry);
  ASSERT_FALSE(box.empty()) << "no message box";
  g_failure_box_height = box_geometry.height;
  desktop.TakeScreenshot(OutDir() + "/installer-failed.png");
  EXPECT_TRUE(setup.Running()) << "the box must be modal";
  desktop.Key("Return", box);

  auto code = setup.WaitForExit(30s);
  ASSERT_TRUE(code.has_value()) << "the installer did not end after the failure";
  EXPECT_EQ(*code, 0);
  // That nothing opens only time can show: three seconds in which no window
  // may come (the wait ends early, and fails, if one does).
  EXPECT_EQ(desktop.WaitForWindow(kReadMeWindow, 3s), "") << "something opened after a failed install";
  if (!installed_before) {
    EXPECT_FALSE(FileExists(desktop.WindowsFolder() + "/タブレル.scr"));
  }
  // The pictures went in before the screensaver's copy failed. Where nothing
  // was installed before, they are taken out again, so that the next install
  // starts from an empty Windows folder; an earlier install is left whole, as
  // the case that runs the installed screensaver may come after this one.
  for (const char* name : kDataFiles)
    EXPECT_TRUE(FileExists(desktop.WindowsFolder() + "/TavrelData/" + name)) << name;
  if (!installed_before) RunCommand({"rm", "-rf", desktop.WindowsFolder() + "/TavrelData"});
}

TEST(Installer, ClickOnInstallCopiesEverythingReportsAndOpensTheReadMe) {
  const Desktop& desktop = TheDesktop();
  const std::string windows = desktop.WindowsFolder();
  RunCommand({"rm", "-rf", windows + "/TavrelData", windows + "/タブレル.scr"});
  AssociateTextFiles(desktop);

  // Started from elsewhere: the distribution folder is the program's own.
  WineProcess setup(desktop, DistFolder() + "/TavrelSetUp.exe", {}, desktop.prefix() + "/drive_c");
  const std::string window = desktop.WaitForWindow(kWindowName, 60s);
  ASSERT_FALSE(window.empty()) << "no installer window (administrator rights refused?)";
  Desktop::Geometry g;
  Screenshot shot;
  // The client area: blue (what the wait looks for), with white label text and the two buttons.
  ASSERT_TRUE(WaitForPaintedWindow(desktop, window, 30s, &g, &shot, OutDir() + "/installer-window.png"))
      << "the installer window was never painted";
  auto [cx, cy] = ClientOrigin(g);
  int white = 0, green = 0;
  for (int y = cy + 16; y < cy + 52; ++y)
    for (int x = cx + 9; x < cx + 320; ++x) white += shot.Near(x, y, {255, 255, 255}, 40);
  for (int y = cy + 74; y < cy + 108; ++y)
    for (int x = cx + 49; x < cx + 248; ++x) green += shot.Near(x, y, {0, 128, 0}, 40);
  EXPECT_GT(white, 200) << "no label text";
  EXPECT_GT(green, 100) << "no green button captions";

  // A click on the install button (49, 74, 84 x 34 once scaled).
  desktop.MouseMove(cx + 49 + 42, cy + 74 + 17);
  desktop.Click();

  Desktop::Geometry box_geometry;
  const std::string box = WaitForBox(desktop, 30s, &box_geometry);
  ASSERT_FALSE(box.empty()) << "no message box";
  desktop.TakeScreenshot(OutDir() + "/installer-installed.png");
  if (g_failure_box_height) {
    EXPECT_GT(box_geometry.height, *g_failure_box_height) << "not the three-line message";
  }
  // Centred on the screen.
  EXPECT_NEAR(box_geometry.x + box_geometry.width / 2, desktop.width() / 2, 40);
  EXPECT_TRUE(desktop.FindWindows(kReadMeWindow).empty()) << "the read-me opened before the message was dismissed";

  // Everything is in place while the message is up.
  CheckInstalledFrom(DistFolder());
  DismissAndCloseTheReadMe(setup, box, "/installer-read-me.png");
}

TEST(Installer, FromTheRootOfADriveInstallsAsWell) {
  const Desktop& desktop = TheDesktop();
  const std::string windows = desktop.WindowsFolder();
  RunCommand({"rm", "-rf", windows + "/TavrelData", windows + "/タブレル.scr"});
  AssociateTextFiles(desktop);
  // Drive R: of the prefix is a copy of the distribution folder.
  char tmpl[] = "/tmp/tavrel-e2e-root-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string root = tmpl;
  RunCommand({"cp", "-r", DistFolder() + "/.", root});
  const std::string drive = desktop.prefix() + "/dosdevices/r:";
  RunCommand({"ln", "-sfn", root, drive});

  WineProcess setup(desktop, "R:\\TavrelSetUp.exe", {}, desktop.prefix() + "/drive_c");
  const std::string window = desktop.WaitForWindow(kWindowName, 60s);
  if (!window.empty()) {
    ExpectPaintedWindow(desktop, window);
    desktop.Key("Return", window);
    Desktop::Geometry box_geometry;
    const std::string box = WaitForBox(desktop, 30s, &box_geometry);
    EXPECT_FALSE(box.empty()) << "no message box";
    if (!box.empty()) {
      CheckInstalledFrom(root);
      DismissAndCloseTheReadMe(setup, box, "/installer-root-read-me.png");
    }
  }
  EXPECT_FALSE(window.empty()) << "no installer window";
  setup.Kill();
  RunCommand({"rm", "-f", drive});
  RunCommand({"rm", "-rf", root});
}

void DismissAndCloseTheReadMe(WineProcess& setup, const std::string& box, const std::string& shot) {
  const Desktop& desktop = TheDesktop();
  desktop.Key("Return", box);
  const std::string read_me = desktop.WaitForWindow(kReadMeWindow, 60s);
  EXPECT_FALSE(read_me.empty()) << "the read-me did not open";
  auto code = setup.WaitForExit(30s);
  ASSERT_TRUE(code.has_value()) << "the installer did not end";
  EXPECT_EQ(*code, 0);
  if (!read_me.empty()) {
    desktop.TakeScreenshot(OutDir() + shot);
    desktop.Key("alt+F4", read_me);
    EXPECT_TRUE(WaitUntil([&] { return desktop.FindWindows(kReadMeWindow).empty(); }, 20s, 200ms))
        << "the read-me's window did not close";
  }
}

// How far the top band of the screen (above the shaft drawing) is from a
// picture stretched over the whole screen: the mean difference of 16 x 16
// block averages per colour channel, 0 to 255.
double BandDifference(const Screenshot& shot, const std::string& picture) {
  std::string raw;
  const std::string size = std::to_string(shot.width) + "x" + std::to_string(shot.height) + "!";
  RunCommand({"convert", picture, "-resize", size, "-depth", "8", "rgb:-"}, {}, &raw);
  if (raw.size() != shot.rgb.size()) return 255;
  double total = 0;
  int blocks = 0;
  for (int by = 0; by + 16 <= 240; by += 16) {
    for (int bx = 0; bx + 16 <= shot.width; bx += 16) {
      for (int c = 0; c < 3; ++c) {
        long a = 0, b = 0;
        for (int y = by; y < by + 16; ++y)
          for (int x = bx; x < bx + 16; ++x) {
            const size_t i = ui::PixelIndex(x, y, shot.width) * 3 + static_cast<size_t>(c);
            a += shot.rgb[i];
            b += static_cast<uint8_t>(raw[i]);
          }
        total += static_cast<double>(std::abs(a - b)) / 256.0;
      }
      ++blocks;
    }
  }
  return total / (blocks * 3);
}

TEST(Installer, InstalledScreensaverRunsFromTheWindowsFolder) {
  const Desktop& desktop = TheDesktop();
  if (!FileExists(desktop.WindowsFolder() + "/タブレル.scr")) GTEST_SKIP() << "runs after the install test";
  WineProcess scr(desktop, "C:\\windows\\タブレル.scr", {"/s"}, desktop.prefix() + "/drive_c");
  Screenshot shot;
  ASSERT_TRUE(desktop.WaitForCoveredScreen(30s, &shot, OutDir() + "/installed-scene.png"))
      << "the installed screensaver does not cover the screen";
  // Its data folder is beside it: the backdrop becomes one of the two building
  // pictures installed there, and no error box (captioned with the program's
  // title, smaller than the screen) tells of a picture it could not open.
  const std::string data = desktop.WindowsFolder() + "/TavrelData/";
  double difference = 255;
  WaitUntil(
      [&] {
        const Screenshot scene = desktop.TakeScreenshot(OutDir() + "/installed-scene.png");
        difference =
            std::min(BandDifference(scene, data + "Billding1.jpg"), BandDifference(scene, data + "Billding2.jpg"));
        return difference < 24;
      },
      20s);
  EXPECT_LT(difference, 24) << "the backdrop is not a building picture from the data folder";
  for (const std::string& id : desktop.FindWindows("^タブレル$")) {
    auto g = desktop.WindowGeometry(id);
    EXPECT_FALSE(g && g->width > 60 && g->width < desktop.width()) << "an error box over the scene";
  }
  EXPECT_TRUE(scr.Running());
  desktop.Key("Escape");
  auto code = scr.WaitForExit(20s);
  ASSERT_TRUE(code.has_value()) << "a key did not end the screensaver";
  EXPECT_EQ(*code, 0);
}

}  // namespace
}  // namespace e2e
