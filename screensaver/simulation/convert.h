// The run time's string-to-integer conversion, shared by the command line
// (the preview handle) and the clock rule (a digit of the time text).
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavrel {

// Raised when a text is not an integer; its message is the system's own text.
class ConvertError : public std::runtime_error {
 public:
  explicit ConvertError(std::string_view text);
  static constexpr const char* kClassName = "EConvertError";
};

// Accepts optional leading spaces, an optional sign, then decimal digits within
// the 32-bit signed range, or up to eight hexadecimal digits after "$", "x",
// "X", "0x" or "0X" giving the 32-bit pattern. Nothing may follow.
int32_t StrToInt(std::string_view text);

}  // namespace tavrel
