// "/p" under Wine, driven by tavrel-preview-host: the preview child sized to the
// host's window and showing the preview picture, the error box for a missing or
// dead parent, and the screensaver ending when the host closes its window or
// its process is killed.
//
// Wine 8 gives a child window of another process nothing to draw on (its GDI
// output never reaches the X server), so the picture is checked with the
// host's --in-process mode, which runs the screensaver's entry on the host's
// own thread; geometry and ending are checked across processes as a real host
// starts the screensaver.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/e2e/e2e_main.h"
#include "ui/pixel_index.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::string Scr() { return DistFolder() + "/タブレル.scr"; }

std::string HostExe() {
  if (const char* h = std::getenv("TAVREL_PREVIEW_HOST")) return h;
  // The host of the screensaver's own architecture: --in-process loads it as a library.
  return BuildFolder() + "/tools/preview-host/tavrel-preview-host.exe";
}

// A Linux path as Wine's Z: drive sees it.
std::string WinePath(const std::string& unix_path) {
  std::string out = "Z:";
  for (char c : fs::absolute(unix_path).lexically_normal().string()) out.push_back(c == '/' ? '\\' : c);
  return out;
}

std::vector<std::string> ReadArgs(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> args;
  for (std::string arg; std::getline(in, arg, '\0');) args.push_back(arg);
  return args;
}

// Linux processes of this desktop's Wine prefix whose command line passes `match`.
template <class Match>
std::vector<pid_t> PrefixProcesses(Match match) {
  std::vector<pid_t> pids;
  const std::string mine = "WINEPREFIX=" + TheDesktop().prefix();
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto env = ReadArgs(entry.path() / "environ");
    if (std::find(env.begin(), env.end(), mine) == env.end()) continue;
    if (match(ReadArgs(entry.path() / "cmdline"))) pids.push_back(std::stoi(name));
  }
  return pids;
}

// The arguments that follow `program` in a command line; nothing when it is not
// there. The program may stand anywhere: an emulated one's command line starts
// with the emulator and Wine's loader.
std::optional<std::vector<std::string>> ArgsOf(const std::vector<std::string>& cmdline, const std::string& program) {
  auto it = std::find_if(cmdline.begin(), cmdline.end(), [&](const std::string& a) { return a.ends_with(program); });
  if (it == cmdline.end()) return std::nullopt;
  return std::vector<std::string>(it + 1, cmdline.end());
}

std::vector<pid_t> PreviewProcesses(const std::string& handle) {
  return PrefixProcesses([&](const std::vector<std::string>& cmdline) {
    const auto args = ArgsOf(cmdline, "タブレル.scr");
    return args && args->size() >= 2 && (*args)[0] == "/p" && (*args)[1] == handle;
  });
}

// Ended: gone, or a zombie waiting for init to collect it.
bool Ended(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("State:")) return line.find('Z') != std::string::npos;
  return true;
}

// One run of the preview host with its report in a file.
class Host {
 public:
  explicit Host(std::vector<std::string> options) {
    static int n = 0;
    report_ = TheDesktop().prefix() + "/preview-report-" + std::to_string(++n) + ".txt";
    fs::remove(report_);  // the prefix outlives a test process: an earlier run's report may be there
    const bool in_process = std::find(options.begin(), options.end(), "--in-process") != options.end();
    options.insert(options.end(), {"--report", WinePath(report_)});
    if (!in_process) options.push_back(WinePath(Scr()));
    process_ = std::make_unique<WineProcess>(TheDesktop(), HostExe(), options);
  }

  // The first report line starting with `key`, once it is there.
  std::string WaitForLine(const std::string& key, std::chrono::milliseconds limit) {
    std::string found;
    WaitUntil(
        [&] {
          std::ifstream in(report_);
          for (std::string line; std::getline(in, line);) {
            if (line.ends_with('\r')) line.pop_back();
            if (line.starts_with(key + " ") || line == key) {
              found = line;
              return true;
            }
          }
          return false;
        },
        limit, 50ms);
    return found;
  }

  WineProcess& process() { return *process_; }

 private:
  std::string report_;
  std::unique_ptr<WineProcess> process_;
};

struct HostLine {
  std::string handle;
  int outer_w = 0, outer_h = 0, client_w = 0, client_h = 0, x = 0, y = 0;
};

HostLine ParseHost(const std::string& line) {
  HostLine h;
  char word[5][16];
  std::sscanf(line.c_str(), "%15s %15s %15s %dx%d %15s %dx%d %15s %d %d", word[0], word[1], word[2], &h.outer_w,
              &h.outer_h, word[3], &h.client_w, &h.client_h, word[4], &h.x, &h.y);
  h.handle = word[1];
  return h;
}

// Mean colours of a 4 x 4 grid of cells over an RGB picture: the same for the
// picture as shown and the file scaled alike, whatever the scaling filter.
using Means = std::array<std::array<int, 3>, 16>;

template <class PixelAt>
Means CellMeans(int width, int height, PixelAt at) {
  std::array<std::array<long long, 4>, 16> sums{};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      auto& s = sums[static_cast<size_t>(y * 4 / height * 4 + x * 4 / width)];
      const Screenshot::Pixel p = at(x, y);
      s[0] += p.r, s[1] += p.g, s[2] += p.b, ++s[3];
    }
  Means m{};
  for (size_t i = 0; i < 16; ++i)
    for (size_t c = 0; c < 3; ++c) m[i][c] = static_cast<int>(sums[i][c] / std::max(1LL, sums[i][3]));
  return m;
}

// The preview picture stretched to width x height, seen through its top-left
// visible_w x visible_h corner.
Means ExpectedMeans(int width, int height, int visible_w, int visible_h) {
  std::string raw;
  const std::string size = std::to_string(width) + "x" + std::to_string(height) + "!";
  RunCommand({"convert", std::string(TAVREL_SOURCE_DIR) + "/screensaver/pictures/preview.jpg", "-resize", size,
              "-depth", "8", "rgb:-"},
             {}, &raw);
  EXPECT_EQ(raw.size(), ui::PixelCount(width, height) * 3);
  return CellMeans(visible_w, visible_h, [&](int x, int y) {
    const size_t i = ui::PixelIndex(x, y, width) * 3;
    return Screenshot::Pixel{static_cast<uint8_t>(raw[i]), static_cast<uint8_t>(raw[i + 1]),
                             static_cast<uint8_t>(raw[i + 2])};
  });
}

Means ShownMeans(const Screenshot& shot, const HostLine& h) {
  return CellMeans(h.client_w, h.client_h, [&](int x, int y) { return shot.At(h.x + x, h.y + y); });
}

constexpr int kMeanTolerance = 16;

bool Shows(const Screenshot& shot, const HostLine& h, const Means& want) {
  const Means got = ShownMeans(shot, h);
  for (size_t i = 0; i < 16; ++i)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(got[i][c] - want[i][c]) > kMeanTolerance) return false;
  return true;
}

void ExpectScreenShows(const Screenshot& shot, const HostLine& h, const Means& want) {
  const Means got = ShownMeans(shot, h);
  for (size_t i = 0; i < 16; ++i)
    for (size_t c = 0; c < 3; ++c)
      EXPECT_NEAR(got[i][c], want[i][c], kMeanTolerance) << "cell " << i << " channel " << c;
}

class Preview : public testing::Test {
 protected:
  void SetUp() override {
    if (!FileExists(HostExe())) GTEST_SKIP() << "no preview host at " << HostExe() << " (set TAVREL_PREVIEW_HOST)";
  }
};

// The ending line of a host run: the screensaver's exit code and how long it
// outlived the host's window.
void ExpectEndedWithTheHostsWindow(Host& host) {
  const std::string ended = host.WaitForLine("ended", 30s);
  int code = -1, ms = -1;
  ASSERT_EQ(std::sscanf(ended.c_str(), "ended %d after %d ms", &code, &ms), 2)
      << "[" << ended << "] " << host.WaitForLine("still-running", 0s);
  EXPECT_EQ(code, 0);
  EXPECT_LE(ms, 1000) << "the screensaver outlived the host's window";
  EXPECT_EQ(host.process().WaitForExit(20s), std::optional<int>(0));
}

TEST_F(Preview, ChildOfA152x112HostHasItsSizeAndEndsWithIt) {
  Host host({"--client", "152x112", "--hold", "500"});
  const HostLine h = ParseHost(host.WaitForLine("host", 30s));
  ASSERT_EQ(h.client_w, 152);
  ASSERT_EQ(h.client_h, 112);
  EXPECT_EQ(host.WaitForLine("child", 30s), "child 0 0 152 112 class TPrvForm visible 1");
  ExpectEndedWithTheHostsWindow(host);
  EXPECT_TRUE(PreviewProcesses(h.handle).empty()) << "a screensaver was left running";
}

TEST_F(Preview, BorderedHostGetsAChildOfItsOuterSizeAtTheClientCorner) {
  Host host({"--client", "152x112", "--bordered", "--hold", "500"});
  const HostLine h = ParseHost(host.WaitForLine("host", 30s));
  ASSERT_GT(h.outer_w, h.client_w);
  ASSERT_GT(h.outer_h, h.client_h);
  std::ostringstream want;
  want << "child 0 0 " << h.outer_w << " " << h.outer_h << " class TPrvForm visible 1";
  EXPECT_EQ(host.WaitForLine("child", 30s), want.str());
  ExpectEndedWithTheHostsWindow(host);
}

TEST_F(Preview, ShowsThePreviewPictureStretchedOverTheHost) {
  for (bool bordered : {false, true}) {
    SCOPED_TRACE(bordered ? "bordered" : "plain");
    std::vector<std::string> options{"--client", "152x112", "--hold", "2500", "--in-process"};
    if (bordered) options.push_back("--bordered");
    Host host(options);
    const HostLine h = ParseHost(host.WaitForLine("host", 30s));
    std::ostringstream want;
    want << "child 0 0 " << h.outer_w << " " << h.outer_h << " class TPrvForm visible 1";
    EXPECT_EQ(host.WaitForLine("child", 30s), want.str());
    // Stretched to the outer size; with a border, its right and bottom strips
    // fall outside the client area. The child paints after the host reports
    // it: look until the picture is there, within the 2.5 s the host holds.
    const Means picture = ExpectedMeans(h.outer_w, h.outer_h, h.client_w, h.client_h);
    const std::string png = OutDir() + (bordered ? "/preview-bordered.png" : "/preview-152x112.png");
    Screenshot shot;
    WaitUntil(
        [&] {
          shot = TheDesktop().TakeScreenshot(png);
          return Shows(shot, h, picture);
        },
        2s);
    ExpectScreenShows(shot, h, picture);
    ExpectEndedWithTheHostsWindow(host);
  }
}

TEST_F(Preview, NoParentOrADeadHandleShowsTheRunTimeErrorBox) {
  for (const char* handle : {"0", "123"}) {
    SCOPED_TRACE(handle);
    WineProcess scr(TheDesktop(), Scr(), {"/p", handle});
    const std::string box = TheDesktop().WaitForWindow("^アプリケーション エラー$", 30s);
    ASSERT_FALSE(box.empty()) << "no error box";
    TheDesktop().TakeScreenshot(OutDir() + "/preview-handle-" + handle + "-error.png");
    EXPECT_TRUE(scr.Running()) << "the box must be modal";
    TheDesktop().Key("Return", box);
    EXPECT_EQ(scr.WaitForExit(20s), std::optional<int>(1));
  }
}

TEST_F(Preview, EndsSoonAfterTheHostsProcessIsKilled) {
  Host host({"--client", "152x112", "--stay"});
  const HostLine h = ParseHost(host.WaitForLine("host", 30s));
  ASSERT_EQ(host.WaitForLine("child", 30s), "child 0 0 152 112 class TPrvForm visible 1");
  ASSERT_FALSE(host.WaitForLine("staying", 10s).empty());
  const auto previews = PreviewProcesses(h.handle);
  ASSERT_EQ(previews.size(), 1u);
  const auto hosts = PrefixProcesses([](const std::vector<std::string>& cmdline) {
    const auto args = ArgsOf(cmdline, "tavrel-preview-host.exe");
    return args && std::find(args->begin(), args->end(), "--stay") != args->end();
  });
  ASSERT_EQ(hosts.size(), 1u);

  ::kill(hosts[0], SIGKILL);  // the host alone: the screensaver is in its process group
  const auto killed = std::chrono::steady_clock::now();
  WaitUntil([&] { return Ended(previews[0]); }, 5s, 20ms);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - killed);
  EXPECT_TRUE(Ended(previews[0])) << "still running 5 s after the host was killed";
  EXPECT_LE(took.count(), 2000);
  RecordProperty("ended_after_ms", static_cast<int>(took.count()));
  if (!Ended(previews[0])) ::kill(previews[0], SIGKILL);
}

}  // namespace
}  // namespace e2e
