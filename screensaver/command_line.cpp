#include "screensaver/command_line.h"

namespace tavrel {

namespace {
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> args;
  size_t i = 0;
  while (true) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) break;
    std::string arg;
    bool quoted = false;
    while (i < line.size() && (quoted || !IsBlank(line[i]))) {
      if (line[i] == '"') {
        quoted = !quoted;
      } else {
        arg += line[i];
      }
      ++i;
    }
    args.push_back(std::move(arg));
  }
  return args;
}

std::string ArgumentAt(const std::vector<std::string>& args, size_t i) {
  return i < args.size() ? args[i] : std::string();
}

StartMode ModeFromSwitch(std::string_view first) {
  if (first == "/s" || first == "/S") return StartMode::kScene;
  if (first == "/p" || first == "/P") return StartMode::kPreview;
  return StartMode::kNone;
}

}  // namespace tavrel
