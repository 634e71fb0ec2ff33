// Reading a whole file by its UTF-8 name. The Win32 version converts the name to
// UTF-16 and uses the W API; the POSIX version reads "\" as "/" so that names
// built for Windows ("C:\...\TavrelData\Hito0.bmp" style tails) work in tests.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// Empty optional when the file is missing or cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& file_name);

}  // namespace ui
