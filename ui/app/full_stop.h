// The full stop that both error reports put after a message: the error box of a
// handler and the run time's box. System texts often end with their own ("Invalid
// window handle.", "ウィンドウ ハンドルが無効です。"), and a second one would
// show as "..", so it is added only when the message has none.
#pragma once
#include <string>

namespace ui {

inline std::string WithFullStop(std::string message) {
  const auto ends_with = [&](const std::string& tail) {
    return message.size() >= tail.size() &&
           message.compare(message.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (!ends_with(".") && !ends_with("。")) message.append(".");
  return message;
}

}  // namespace ui
