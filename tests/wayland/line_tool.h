// A test's helper program driven by lines: started (as the argv given, e.g.
// as nobody), it prints "ready" once it can take lines, and answers each line
// with "done" when what it asked for has been done; the end of its input ends
// it. tools/wayland-input, tavrel-mutter-input and the session manager
// stand-in speak so.
#pragma once
#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace e2e {

class LineTool {
 public:
  // Raises std::runtime_error naming `what` when it does not come up.
  LineTool(const std::vector<std::string>& argv, const std::string& what);
  ~LineTool();
  LineTool(const LineTool&) = delete;
  LineTool& operator=(const LineTool&) = delete;
  // Raises std::runtime_error when the line is not done.
  void Say(const std::string& line);

 private:
  std::string Answer();
  std::string what_;
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

}  // namespace e2e
