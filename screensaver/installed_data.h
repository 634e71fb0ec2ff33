// Where the Linux program finds its pictures: `--data DIR` when given (an
// explicit choice wins), else TavrelData beside the program's real file (a
// build tree, or a link in bin/ to it), else the installed share/tavrel/
// TavrelData of the program's prefix, for a program in <prefix>/bin or in
// <prefix>/libexec/xscreensaver.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tavrel {

// The folders looked in, in order, for a program whose real file is
// program_path (links resolved, as /proc/self/exe gives it).
std::vector<std::string> DataFolderCandidates(const std::string& program_path);

// The given folder, else the first candidate that is a folder; when none is,
// the first candidate, so the error for a missing picture names where it was
// looked for first. Folders end in "/".
std::string FindDataFolder(const std::string& given, const std::string& program_path,
                           const std::function<bool(const std::string&)>& is_folder);

// 0 when path names a folder whose files may be read; else why not: ENOENT
// (nothing there), ENOTDIR (not a folder), EACCES (not to be read), or the
// system's other reason.
int FolderError(const std::string& path);

}  // namespace tavrel
