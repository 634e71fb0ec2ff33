// `tavrel --version`, with one dash or two: the project's version as
// project() in the top CMakeLists.txt writes it, with no display needed.
#include <gtest/gtest.h>

#include <string>

#include "tests/x11/x11_support.h"

namespace e2e {
namespace {

TEST(Version, PrintsTheProjectVersionWithoutADisplay) {
  for (const char* option : {"--version", "-version"}) {
    SCOPED_TRACE(option);
    std::string said;
    EXPECT_EQ(RunCommand({TavrelProgram(), option}, {"DISPLAY="}, &said, 10s), 0);
    EXPECT_EQ(said, std::string("tavrel ") + TAVREL_PROJECT_VERSION + "\n");
  }
}

}  // namespace
}  // namespace e2e
