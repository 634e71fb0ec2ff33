// The switch table, the run time's argument splitting and the handle conversion.
#include <gtest/gtest.h>

#include "screensaver/command_line.h"
#include "screensaver/simulation/convert.h"

namespace tavrel {
namespace {

TEST(ModeFromSwitch, OnlyTheFourExactSwitchesStartSomething) {
  struct Case { const char* arg; StartMode mode; };
  const Case cases[] = {
      {"/s", StartMode::kScene},    {"/S", StartMode::kScene},
      {"/p", StartMode::kPreview},  {"/P", StartMode::kPreview},
      {"/Save", StartMode::kNone},  {"-s", StartMode::kNone},
      {"s", StartMode::kNone},      {"/s:1", StartMode::kNone},
      {"/p:1234", StartMode::kNone}, {"/c", StartMode::kNone},
      {"/c:1234", StartMode::kNone}, {"/a", StartMode::kNone},
      {"", StartMode::kNone},       {"/s ", StartMode::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(ModeFromSwitch(c.arg), c.mode) << "'" << c.arg << "'";
}

TEST(SplitCommandLine, BlanksSeparateAndQuotesGroup) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitCommandLine(R"("C:\Program Files\タブレル.scr" /p 123)"),
            (V{R"(C:\Program Files\タブレル.scr)", "/p", "123"}));
  EXPECT_EQ(SplitCommandLine("x.scr\t/s\x01\x01 extra  "), (V{"x.scr", "/s", "extra"}));
  EXPECT_EQ(SplitCommandLine(R"(x "/"s a"b c"d)"), (V{"x", "/s", "ab cd"}));
  EXPECT_EQ(SplitCommandLine(R"(x "")"), (V{"x", ""}));
  EXPECT_EQ(SplitCommandLine("   "), V{});
  EXPECT_EQ(ArgumentAt(V{"x"}, 1), "");
  EXPECT_EQ(ArgumentAt(V{"x", "/p"}, 2), "");
}

TEST(StrToInt, AcceptsTheRunTimesForms) {
  struct Case { const char* text; int32_t value; };
  const Case cases[] = {
      {"123", 123},          {"00123", 123},          {"+123", 123},
      {"   123", 123},       {"-5", -5},              {"$7B", 123},
      {"0x7b", 123},         {"x7B", 123},            {"X7b", 123},
      {"0X7B", 123},         {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
      {"$FFFFFFFF", -1},     {"$80000000", INT32_MIN}, {"0", 0},
      {"-$10", -16},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RejectsEverythingElseWithTheSystemsMessage) {
  const char* bad[] = {"",        "abc", "12a",         "0x",  "$",  "2147483648",
                       "-2147483649", "$123456789", "99999999999999999999", " ", "12 ",
                       "+",       "-",   "1 2",         "\t5", "0x-1", "1.0"};
  for (const char* text : bad) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const ConvertError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' は整数ではありません");
    }
  }
}

}  // namespace
}  // namespace tavrel
