// The command line: how it splits into arguments, which start the first
// argument chooses, and the integer conversion of the preview handle, checked
// against the forms it documents.
#include <charconv>
#include <cstdio>
#include <optional>

#include "fuzz/fuzz_input.h"
#include "screensaver/command_line.h"
#include "screensaver/simulation/convert.h"

namespace {

using tavrel_fuzz::Require;

// Compared as unsigned, so the bytes of Japanese UTF-8 text, 0x80 and up, are not blanks; as
// negative signed chars they would pass the test. NUL and tab do count as blanks.
bool Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string WithoutBlanksAndQuotes(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (!Blank(c) && c != '"') out += c;
  }
  return out;
}

// Needs no second splitter: it checks properties that hold for whatever line comes in. Blanks
// inside quotes stay in an argument, so both sides are stripped before comparing: a "b c" joins to
// ab c, and both reduce to abc.
void CheckSplit(std::string_view line) {
  const std::vector<std::string> args = tavrel::SplitCommandLine(line);
  std::string joined;
  std::string requoted;
  for (const std::string& arg : args) {
    Require(arg.find('"') == std::string::npos, "quotes never reach an argument", arg);
    joined += arg;
    requoted += " \"" + arg + "\"";
  }
  // Splitting only drops blanks between arguments and the quotes themselves.
  Require(WithoutBlanksAndQuotes(joined) == WithoutBlanksAndQuotes(line), "splitting keeps every other character");
  // Quotes can make an argument empty or put a blank into it, so these checks wait for a line
  // without any.
  if (line.find('"') == std::string_view::npos) {
    for (const std::string& arg : args) {
      Require(!arg.empty(), "without quotes no argument is empty");
      for (char c : arg) Require(!Blank(c), "without quotes no argument holds a blank", arg);
    }
  }
  // Every argument, quoted again, splits back to itself.
  Require(tavrel::SplitCommandLine(requoted) == args, "quoted arguments split back to themselves");
  Require(tavrel::ArgumentAt(args, args.size()).empty(), "an argument that is not there reads as empty");

  const std::string first = tavrel::ArgumentAt(args, 1);
  const tavrel::StartMode mode = tavrel::ModeFromSwitch(first);
  // The whole argument must match: "/scr" or a missing argument expects kNone.
  const tavrel::StartMode expected = first == "/s" || first == "/S"   ? tavrel::StartMode::kScene
                                     : first == "/p" || first == "/P" ? tavrel::StartMode::kPreview
                                                                      : tavrel::StartMode::kNone;
  Require(mode == expected, "the switch table", first);
}

// The documented forms, read with the standard library's own conversion.
std::optional<int32_t> DocumentedValue(std::string_view text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(start);
  const bool negative = rest.front() == '-';
  if (rest.front() == '+' || rest.front() == '-') rest.remove_prefix(1);
  int base = 10;
  // At most one prefix goes: "x0x1" leaves "0x1", where from_chars stops at the "x" and the text
  // is refused.
  for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (rest.starts_with(prefix)) {
      base = 16;
      rest.remove_prefix(prefix.size());
      break;
    }
  }
  // from_chars takes a sign of its own; the form allows only the one above.
  if (rest.empty() || rest.front() == '-' || rest.front() == '+') return std::nullopt;
  // Leading zeros count as digits, so "$000000001" is refused. Eight digits fit 32 bits, so the
  // cast below loses nothing.
  if (base == 16 && rest.size() > 8) return std::nullopt;
  uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude, base);
  if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
  if (base == 16) {
    const uint32_t pattern = static_cast<uint32_t>(magnitude);
    // Hexadecimal is a bit pattern: "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1. The unsigned
    // subtraction wraps where negating an int32_t could overflow.
    return static_cast<int32_t>(negative ? 0u - pattern : pattern);
  }
  // "-2147483648" passes and "2147483648" does not; 64 bits hold both this limit and the negation
  // below.
  const int64_t limit = negative ? int64_t{INT32_MAX} + 1 : int64_t{INT32_MAX};
  if (magnitude > static_cast<uint64_t>(limit)) return std::nullopt;
  return static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
}

// Require aborts instead of throwing, so a check that fails inside the try cannot land in the
// handler.
void CheckConversion(std::string_view text) {
  const std::optional<int32_t> expected = DocumentedValue(text);
  try {
    const int32_t value = tavrel::StrToInt(text);
    Require(expected.has_value(), "only the documented forms convert", text);
    Require(value == *expected, "the documented value", text);
  } catch (const tavrel::ConvertError& e) {
    Require(!expected.has_value(), "every documented form converts", text);
    Require(e.what() == "'" + std::string(text) + "' は整数ではありません", "the error names the text", e.what());
  }
}

// The hexadecimal text is the value's bit pattern: -1 prints as "$FFFFFFFF", which with its NUL
// takes 10 of the 16 bytes.
void CheckRoundTrips(int32_t value) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "$%X", static_cast<uint32_t>(value));
  Require(tavrel::StrToInt(std::to_string(value)) == value, "decimal text converts back");
  Require(tavrel::StrToInt(hex) == value, "hexadecimal text converts back", hex);
}

}  // namespace

// Four bytes feed the round trips, a length byte and up to 40 more the conversion, and the rest
// the splitter. Changing one read shifts what a stored input means from there on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavrel_fuzz::FuzzInput in(data, size);
  CheckRoundTrips(static_cast<int32_t>(in.U32()));
  std::string text = in.Text(40);
  std::erase(text, '\0');  // an argument is a C string
  CheckConversion(text);
  const std::span<const uint8_t> rest = in.Rest();
  CheckSplit(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
  return 0;
}
