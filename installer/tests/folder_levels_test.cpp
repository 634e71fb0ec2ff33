// The folders created one level at a time for a Windows path.
#include <gtest/gtest.h>

#include "installer/folder_levels.h"

namespace tavrel {
namespace {

TEST(FolderLevels, ListsEveryFolderBelowTheRootOutermostFirst) {
  using V = std::vector<std::string>;
  struct Case { const char* path; V levels; };
  const Case cases[] = {
      {"C:\\Windows\\TavrelData", {"C:\\Windows", "C:\\Windows\\TavrelData"}},
      {"C:\\TavrelData", {"C:\\TavrelData"}},
      // A Windows folder in a drive root reported with its separator.
      {"C:\\\\TavrelData", {"C:\\\\TavrelData"}},
      {"C:\\Windows\\TavrelData\\", {"C:\\Windows", "C:\\Windows\\TavrelData"}},
      {"C:/Win dows/タブレル", {"C:/Win dows", "C:/Win dows/タブレル"}},
      {"\\\\server\\share\\Windows\\TavrelData",
       {"\\\\server\\share\\Windows", "\\\\server\\share\\Windows\\TavrelData"}},
      {"\\\\server\\share", {}},
      {"\\\\?\\C:\\Windows\\TavrelData", {"\\\\?\\C:\\Windows", "\\\\?\\C:\\Windows\\TavrelData"}},
      {"\\Windows\\TavrelData", {"\\Windows", "\\Windows\\TavrelData"}},
      {"Windows\\TavrelData", {"Windows", "Windows\\TavrelData"}},
      {"C:\\", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderLevels(c.path), c.levels) << c.path;
}

}  // namespace
}  // namespace tavrel
