// Reading a whole file by its UTF-8 name. The Win32 version converts the name to
// UTF-16 and uses the W API; the POSIX version reads "\" as "/" so that names
// built for Windows ("C:\...\TavrelData\Hito0.bmp" style tails) work in tests.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// Why a file could not be read, for the programs that say so in their own words.
struct FileFailure {
  enum class Kind {
    kOpen,     // missing, or not to be opened (system_error says why)
    kFolder,   // a folder stands under the name
    kSpecial,  // not a regular file: a pipe, a device, a socket
    kRead,     // opened, but reading failed (system_error says why)
  };
  Kind kind = Kind::kOpen;
  int system_error = 0;  // errno on POSIX systems; 0 where the system does not say
};

// What tells one version of a file from another without reading it: where
// it lives, its size and when it was last written.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modified_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

// Empty optional when the file is missing or cannot be opened or read; then
// *why, when given, says which. Only regular files are read: a pipe or a
// device under a picture's name is refused at once, never waited on.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& file_name, FileFailure* why = nullptr);

}  // namespace ui
