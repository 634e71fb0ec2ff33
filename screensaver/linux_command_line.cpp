#include "screensaver/linux_command_line.h"

#include <charconv>

namespace tavrel {

const char kLinuxUsage[] =
    "usage: tavrel [-window | -root | -window-id ID | -fullscreen | -background | --idle SECONDS]\n"
    "              [--data DIR] [--seed N] [--backend NAME]\n"
    "  -window         a resizable window of its own, 1024 x 768 (the default); closing it ends it\n"
    "  -root           draw into $XSCREENSAVER_WINDOW when it is set, else into the root window\n"
    "  -window-id ID   draw into the window ID (hexadecimal with 0x, or decimal)\n"
    "  -fullscreen     a scene over every monitor, each laid out for its own size, pointer hidden;\n"
    "                  a key, a click or a mouse move ends it\n"
    "  -background     Wayland: an animated background under the windows of every output, taking no\n"
    "                  input; SIGTERM ends it\n"
    "  --idle SECONDS  waits until the session has been idle that long and nothing inhibits it, shows\n"
    "                  the scene as -fullscreen does until input, and waits again; for desktops with\n"
    "                  no screensaver host (GNOME, KDE Plasma); SIGTERM ends it\n"
    "  --data DIR      the folder holding the pictures (Billding1.jpg, Billding2.jpg, Hito0-3.bmp)\n"
    "  --seed N        a repeatable run\n"
    "  --backend NAME  the display system to use (x11 or wayland, where built) instead of the session's\n"
    "  --help, --version\n"
    "Every option may be written with one dash or two.\n";
const char kVersion[] = TAVREL_PROJECT_VERSION;

namespace {

std::optional<uint64_t> ParseUnsigned(std::string_view text, int base, uint64_t max) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

}  // namespace

std::optional<uint64_t> ParseWindowId(std::string_view text) {
  std::optional<uint64_t> id;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    id = ParseUnsigned(text.substr(2), 16, 0xFFFFFFFFu);
  else
    id = ParseUnsigned(text, 10, 0xFFFFFFFFu);
  if (id && *id == 0) return std::nullopt;
  return id;
}

LinuxCommandLine ParseLinuxCommandLine(const std::vector<std::string>& args) {
  LinuxCommandLine out;
  LinuxOptions& o = out.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string_view name = arg;
    if (name.starts_with("--"))
      name.remove_prefix(2);
    else if (name.starts_with("-"))
      name.remove_prefix(1);
    else {
      out.error = "unexpected argument '" + arg + "'";
      return out;
    }
    // An option's value: "--data DIR" or "--data=DIR".
    std::optional<std::string> inline_value;
    if (const size_t eq = name.find('='); eq != std::string_view::npos) {
      inline_value = std::string(name.substr(eq + 1));
      name = name.substr(0, eq);
    }
    auto value = [&]() -> std::optional<std::string> {
      if (inline_value) return inline_value;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    const bool takes_value = name == "window-id" || name == "data" || name == "seed" || name == "backend" ||
                             name == "idle";
    if (inline_value && !takes_value) {
      out.error = "option '" + arg + "' takes no value";
      return out;
    }
    if (name == "root") {
      o.mode = LinuxMode::kRoot;
    } else if (name == "window") {
      o.mode = LinuxMode::kOwnWindow;
    } else if (name == "fullscreen") {
      o.mode = LinuxMode::kFullScreen;
    } else if (name == "background") {
      o.mode = LinuxMode::kBackground;
    } else if (name == "help") {
      o.help = true;
    } else if (name == "version") {
      o.version = true;
    } else if (name == "window-id") {
      const auto text = value();
      const auto id = text ? ParseWindowId(*text) : std::nullopt;
      if (!id) {
        out.error = text ? "'" + *text + "' is not a window id" : "-window-id needs a window id";
        return out;
      }
      o.mode = LinuxMode::kWindowId;
      o.window_id = *id;
    } else if (name == "data" || name == "backend") {
      const auto text = value();
      if (!text || text->empty()) {
        out.error = name == "data" ? "--data needs a folder" : "--backend needs a name";
        return out;
      }
      (name == "data" ? o.data_folder : o.backend) = *text;
    } else if (name == "idle") {
      const auto text = value();
      const auto seconds = text ? ParseUnsigned(*text, 10, kMaxIdleSeconds) : std::nullopt;
      if (!seconds || *seconds == 0) {
        out.error = text ? "'" + *text + "' is not a number of seconds (1 to " + std::to_string(kMaxIdleSeconds) + ")"
                         : "--idle needs a number of seconds";
        return out;
      }
      o.mode = LinuxMode::kIdle;
      o.idle_seconds = static_cast<int>(*seconds);
    } else if (name == "seed") {
      const auto text = value();
      const auto seed = text ? ParseUnsigned(*text, 10, UINT64_MAX) : std::nullopt;
      if (!seed) {
        out.error = text ? "'" + *text + "' is not a seed (a decimal number)" : "--seed needs a number";
        return out;
      }
      o.seed = seed;
    } else {
      out.error = "unknown option '" + arg + "'";
      return out;
    }
  }
  return out;
}

}  // namespace tavrel
