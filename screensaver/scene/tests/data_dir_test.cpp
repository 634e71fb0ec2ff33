// The data folder root found from the program's own path.
#include <gtest/gtest.h>

#include "screensaver/scene/data_dir.h"

namespace tavrel {
namespace {

TEST(DataDir, FolderOfTheProgramFileWithOneTrailingSeparator) {
  const struct {
    const char* path;
    const char* dir;
  } cases[] = {
      {"C:\\WINDOWS\\タブレル.scr", "C:\\WINDOWS\\"},
      {"C:\\x.scr", "C:\\"},
      {"C:x.scr", "C:\\"},  // a drive without a folder: the colon ends the cut
      {"C:\\Program Files\\タブレル\\タブレル.scr", "C:\\Program Files\\タブレル\\"},
      {"\\\\server\\share\\タブレル.scr", "\\\\server\\share\\"},
      {"C:\\dir\\\\x.scr", "C:\\dir\\\\"},  // a separator after a separator stays
      {"\\x.scr", "\\"},
      {"x.scr", "\\"},
      {"/home/user/dist/タブレル.scr", "/home/user/dist\\"},  // headless runs on Linux
      {"C:/WINDOWS/タブレル.scr", "C:/WINDOWS\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(DataDirFromProgramPath(c.path), c.dir) << c.path;
}

}  // namespace
}  // namespace tavrel
