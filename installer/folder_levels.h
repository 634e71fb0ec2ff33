// Splitting a Windows path into the folders that must exist, outermost first,
// for creating a folder together with its missing parents one level at a time.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// Every folder from the first one below the root down to the path itself,
// each as a leading part of the path as given. The root is never listed: a
// drive ("C:\"), a leading "\", a share ("\\server\share\") or a "\\?\"
// prefix. "\" and "/" both separate; empty parts (doubled or trailing
// separators) are skipped.
std::vector<std::string> FolderLevels(std::string_view path);

}  // namespace tavrel
