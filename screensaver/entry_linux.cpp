// The Linux program tavrel: parses its command line in the
// conventions of X screensaver hosts, picks the backend the session offers
// (or the one named by --backend) and runs the scene there, or with --idle
// waits for the session to be idle and runs it each time it is. Stopped by
// SIGTERM, SIGINT or SIGHUP, it cleans up and then ends by that signal.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "screensaver/installed_data.h"
#include "screensaver/linux_idle.h"
#include "screensaver/linux_messages.h"
#include "screensaver/linux_run.h"
#include "screensaver/program_icon.h"
#include "ui/platform/posix/system.h"
#include "ui/platform/posix/wake_pipe.h"

namespace {

// The program's name: the start of each line it says, and what desktops
// know its windows by.
constexpr char kProgramName[] = "tavrel";

void Tell(const std::string& text) { std::fprintf(stderr, "%s: %s\n", kProgramName, text.c_str()); }

const char* Environment(const char* name) { return std::getenv(name); }

// One run of the scene on a display opened for it; *quit_signal: the signal
// that ended it, 0 when none did.
int RunOnce(const ui::Backend& backend, const tavrel::LinuxOptions& options, const ui::EnvironmentLookup& env,
            const ui::ProgramVoice& voice, int* quit_signal) {
  std::unique_ptr<ui::Platform> platform = backend.make(voice);
  platform->QuitOnSignals();
  platform->SetApplicationIcon(tavrel::ProgramIcon());
  const int code = tavrel::RunLinux(*platform, options, {Tell, env, tavrel::FolderError, ui::posix::StampOf});
  *quit_signal = platform->QuitSignal();
  return code;
}

int RunIdle(const ui::Backend& backend, const tavrel::LinuxOptions& options, const ui::EnvironmentLookup& env,
            const ui::ProgramVoice& voice, int* quit_signal) {
  const tavrel::IdleRun run{
      [&] { return tavrel::OpenSessionIdleSource(options.idle_seconds * 1000, env, voice); },
      [&] { Tell(tavrel::Text(tavrel::Message::kNoIdleSource, tavrel::LanguageOf(env))); },
      [&](int* signal) { return RunOnce(backend, options, env, voice, signal); }, Tell};
  return tavrel::RunIdle(run, quit_signal);
}

}  // namespace

int main(int argc, char** argv) {
  const tavrel::LinuxCommandLine line =
      tavrel::ParseLinuxCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    Tell(line.error);
    std::fputs(tavrel::kLinuxUsage, stderr);
    return 2;
  }
  if (line.options.help) {
    std::fputs(tavrel::kLinuxUsage, stdout);
    return 0;
  }
  if (line.options.version) {
    std::printf("%s %s\n", kProgramName, tavrel::kVersion);
    return 0;
  }
  const ui::EnvironmentLookup env = Environment;
  std::string why;
  const ui::Backend* backend =
      ui::ChooseBackend(ui::BuiltBackends(), tavrel::BackendRequestFor(line.options, env), env, &why);
  if (!backend) {
    Tell(why);
    return line.options.backend.empty() ? 1 : 2;
  }
  int code = 0;
  int quit_signal = 0;
  try {
    // The backend speaks as the program does: its notices on stderr, in the
    // locale's language.
    const tavrel::Language language = tavrel::LanguageOf(env);
    const ui::ProgramVoice voice{kProgramName,
                                 [language](const ui::BackendNotice& n) { Tell(tavrel::Text(n, language)); }};
    code = line.options.mode == tavrel::LinuxMode::kIdle ? RunIdle(*backend, line.options, env, voice, &quit_signal)
                                                          : RunOnce(*backend, line.options, env, voice, &quit_signal);
  } catch (const std::exception& e) {
    Tell(e.what());
    return 1;
  }
  // The platform is gone (the display closed, our windows with it): a run a
  // host stopped with a signal now ends by that signal, as hosts expect.
  if (quit_signal != 0) ui::posix::EndBySignal(quit_signal);
  return code;
}
