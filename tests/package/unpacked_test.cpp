// The package's own programs, unpacked with dpkg-deb -x into a folder of
// their own (nothing installed on the system), on a private Xvfb: the program
// through its bin/ link in a host's window, the xsecurelock saver, and the
// real XScreenSaver running the command that the installed description names.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "tests/x11/scene_probe.h"
#include "tests/x11/x11_support.h"
#include "tests/x11/xscreensaver_session.h"

namespace e2e {
namespace {

constexpr Area kHost{0, 0, 800, 600};
// Not a colour of the scene's own pictures: a backdrop of it can only come
// from the unpacked data folder.
constexpr Screenshot::Pixel kMarkedBackdrop{200, 40, 160};

// The package unpacked into a stage that the user nobody may read, since
// XScreenSaver runs its programs as that user.
class UnpackedPackage {
 public:
  UnpackedPackage() {
    const int status = RunCommand({"dpkg-deb", "-x", TAVREL_DEB, root()});
    if (status != 0) throw std::runtime_error(std::string("dpkg-deb -x failed on ") + TAVREL_DEB);
  }
  std::string root() const { return stage_.path() + "/root"; }
  const ReadableStage& stage() const { return stage_; }

  // Both backdrop pictures of the unpacked data folder replaced with one flat colour.
  void MarkBackdrops() const {
    const std::string colour = "rgb(" + std::to_string(kMarkedBackdrop.r) + "," + std::to_string(kMarkedBackdrop.g) +
                               "," + std::to_string(kMarkedBackdrop.b) + ")";
    for (const char* name : {"Billding1.jpg", "Billding2.jpg"})
      if (RunCommand({"convert", "-size", "64x48", "xc:" + colour, "-quality", "100",
                      root() + "/usr/share/tavrel/TavrelData/" + name}) != 0)
        throw std::runtime_error(std::string("could not write ") + name);
  }

 private:
  ReadableStage stage_;
};

// The scene in the host window, drawn over the marked backdrop.
Mismatches SceneOverMarkedBackdrop(const Screenshot& shot, const Area& area) {
  Mismatches m = SceneMismatches(shot, area);
  const int inset = 8;
  for (const auto& [x, y] : {std::pair{area.x + inset, area.y + inset}, std::pair{area.x + area.width - inset, area.y + inset},
                             std::pair{area.x + inset, area.y + area.height / 2}})
    if (!shot.Near(x, y, kMarkedBackdrop))
      m.push_back("the backdrop at (" + std::to_string(x) + "," + std::to_string(y) +
                  ") is not the picture of the unpacked data folder");
  return m;
}

// This display's environment with `extra` added.
std::vector<std::string> EnvOf(const Xvfb& x, std::vector<std::string> extra) {
  for (const auto& entry : x.Env()) extra.push_back(entry);
  return extra;
}

struct HostedRun {
  const char* name;
  const char* program;  // inside the unpacked root
  // Arguments and environment, given the host window's id.
  std::vector<std::string> (*args)(const std::string& id);
  std::vector<std::string> (*env)(const std::string& id);
};

const HostedRun kHostedRuns[] = {
    {"bin_link_with_window_id", "/usr/bin/tavrel",
     [](const std::string& id) { return std::vector<std::string>{"-window-id", id}; },
     [](const std::string&) { return std::vector<std::string>{}; }},
    {"xsecurelock_saver", "/usr/libexec/xsecurelock/saver_tavrel",
     [](const std::string&) { return std::vector<std::string>{}; },
     [](const std::string& id) { return std::vector<std::string>{"XSCREENSAVER_WINDOW=" + id}; }},
};

void PrintTo(const HostedRun& run, std::ostream* os) { *os << run.name; }

class UnpackedInHostWindow : public ::testing::TestWithParam<HostedRun> {};

// The scene in the host window with the pictures of the unpacked data folder,
// nothing on stderr (a picture it could not read would be reported there),
// and the end by SIGTERM itself, as a host ends its saver.
TEST_P(UnpackedInHostWindow, ShowsTheSceneWithThePackagedPictures) {
  UnpackedPackage package;
  package.MarkBackdrops();
  Xvfb x(1024, 768);
  HostWindow host(x, kHost.width, kHost.height, kHost.x, kHost.y);
  std::vector<std::string> argv{package.root() + GetParam().program};
  for (const auto& a : GetParam().args(host.id())) argv.push_back(a);
  const std::string stderr_path = x.scratch() + "/unpacked.stderr";
  Process run(argv, EnvOf(x, GetParam().env(host.id())), "", stderr_path);
  Screenshot first;
  const Mismatches m = WaitUntilShown(
      x,
      [&](const Screenshot& shot) {
        first = shot;
        return SceneOverMarkedBackdrop(shot, kHost);
      },
      20s, ShotPath("scene"));
  EXPECT_TRUE(m.empty()) << Describe(m) << "\nstderr: " << ReadFile(stderr_path);
  // Each newcomer's person picture is read from the data folder when it comes
  // (an arrivals wave every 3 s; in a quiet minute a wave may bring nobody).
  // Nothing else in the host window changes before the first one comes (the
  // backdrops are one flat colour), so a changed screen says one was read.
  const Mismatches came = WaitUntilShown(
      x,
      [&](const Screenshot& shot) {
        return shot.rgb != first.rgb ? Mismatches{} : Mismatches{"no newcomer came"};
      },
      60s, ShotPath("newcomer"));
  EXPECT_TRUE(came.empty()) << Describe(came) << "\nstderr: " << ReadFile(stderr_path);
  ASSERT_TRUE(run.Running()) << "stderr: " << ReadFile(stderr_path);
  run.Signal(SIGTERM);
  EXPECT_EQ(run.WaitForExit(2s), std::optional<int>(128 + SIGTERM)) << "ended by the signal";
  EXPECT_EQ(ReadFile(stderr_path), "");
}

INSTANTIATE_TEST_SUITE_P(Package, UnpackedInHostWindow, ::testing::ValuesIn(kHostedRuns),
                         [](const auto& p) { return std::string(p.param.name); });

// A saver as its installed description gives it: the label, the program (its
// file name in the package's libexec/xscreensaver) and the fixed switches.
struct DescribedSaver {
  std::string label, program, switches;
  // The line of the `programs:` setting that names it, as a user adds it.
  std::string ProgramsEntry() const { return "\"" + label + "\"  " + program + switches; }
};

DescribedSaver ReadDescription(const std::string& root) {
  std::ifstream in(root + "/usr/share/xscreensaver/config/tavrel.xml");
  std::stringstream text;
  text << in.rdbuf();
  const std::string xml = text.str();
  std::smatch head;
  if (!std::regex_search(xml, head, std::regex(R"re(<screensaver\s+name="([^"]+)"\s+_label="([^"]+)")re")))
    throw std::runtime_error("the description names no program and label");
  DescribedSaver saver{head[2].str(), root + "/usr/libexec/xscreensaver/" + head[1].str(), ""};
  const std::regex arg(R"re(<command\s+arg="([^"]+)"\s*/>)re");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), arg); it != std::sregex_iterator(); ++it) {
    saver.switches += ' ';
    saver.switches += (*it)[1].str();
  }
  return saver;
}

// The daemon runs the saver from a `programs:` entry made of the installed
// description's label, program and switches (the settings list it under the
// entry's label): the scene, over the unpacked data folder's backdrop.
TEST(PackageInXScreenSaver, ActivateShowsTheSceneOfTheDescribedProgram) {
  if (std::string why = XScreenSaverSession::Unavailable(); !why.empty()) GTEST_SKIP() << why;
  constexpr Area kScreen{0, 0, 1280, 1024};
  UnpackedPackage package;
  package.MarkBackdrops();
  const DescribedSaver saver = ReadDescription(package.root());
  ASSERT_TRUE(FileExists(saver.program)) << "the description names a program the package lacks: " << saver.program;
  Xvfb x(kScreen.width, kScreen.height);
  XScreenSaverSession session(x, package.stage(), saver.ProgramsEntry());
  ASSERT_EQ(session.Command("-activate"), 0);
  const Mismatches m = WaitUntilShown(
      x, [&](const Screenshot& shot) { return SceneOverMarkedBackdrop(shot, kScreen); }, 30s, ShotPath("activated"));
  EXPECT_TRUE(m.empty()) << Describe(m) << "\nprograms: " << saver.ProgramsEntry() << "\nthe daemon's log:\n"
                         << session.Log();
  EXPECT_EQ(ProcessesOf(saver.program).size(), 1u) << "one run of the described program";
  EXPECT_EQ(session.Log().find("tavrel: "), std::string::npos) << "the program complained:\n" << session.Log();
  ASSERT_EQ(session.Command("-deactivate"), 0);
}

}  // namespace
}  // namespace e2e
