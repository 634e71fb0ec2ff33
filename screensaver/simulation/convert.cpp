/*
 * Reads a text as a 32-bit signed integer, decimal or hexadecimal, or throws ConvertError.
 * StrToInt strips spaces, sign and prefix in that order, then each branch enforces its own range;
 * every failure quotes the whole text, not the part left over.
 */
#include "screensaver/simulation/convert.h"

namespace tavrel {

namespace {

std::string ConvertMessage(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 32);
  message.append("'").append(text).append("' は整数ではありません");
  return message;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

ConvertError::ConvertError(std::string_view text) : std::runtime_error(ConvertMessage(text)) {}

int32_t StrToInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  std::string_view rest = text.substr(i);
  bool hex = false;
  if (rest.starts_with("0x") || rest.starts_with("0X")) {
    hex = true;
    rest.remove_prefix(2);
  } else if (rest.starts_with("$") || rest.starts_with("x") || rest.starts_with("X")) {
    hex = true;
    rest.remove_prefix(1);
  }
  // Catches an empty text, a lone sign and a bare prefix such as "$", which the loops below would
  // turn into 0.
  if (rest.empty()) throw ConvertError(text);

  if (hex) {
    // Eight digits fill the 32 bits exactly; leading zeros count towards the limit.
    if (rest.size() > 8) throw ConvertError(text);
    uint32_t pattern = 0;
    for (char c : rest) {
      int d = HexDigit(c);
      if (d < 0) throw ConvertError(text);
      pattern = pattern << 4 | static_cast<uint32_t>(d);
    }
    // Unsigned negation wraps, so "-$1" becomes FFFFFFFF, which is -1.
    if (negative) pattern = 0u - pattern;
    return static_cast<int32_t>(pattern);
  }

  // Accumulate the magnitude in 64 bits so that the range check cannot overflow.
  int64_t magnitude = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') throw ConvertError(text);
    magnitude = magnitude * 10 + (c - '0');
    // Lets 2147483648 through because "-2147483648" needs it; without the minus sign the check
    // after the loop rejects it.
    if (magnitude > int64_t{INT32_MAX} + 1) throw ConvertError(text);
  }
  int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX || value < INT32_MIN) throw ConvertError(text);
  return static_cast<int32_t>(value);
}

}  // namespace tavrel
