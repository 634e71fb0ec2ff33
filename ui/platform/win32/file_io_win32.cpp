// Reading a whole file on Windows: the UTF-8 name becomes UTF-16 for the W API,
// so Japanese folder names (an installed "タブレル.scr" beside its data) work.
#include <windows.h>

#include "ui/platform/file_io.h"
#include "ui/platform/win32/wide_text.h"

namespace ui {
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& file_name, FileFailure* /*why*/) {
  const std::wstring wide = win32::ToWide(file_name);
  if (wide.empty()) return std::nullopt;
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  LARGE_INTEGER size{};
  // A file of 1 GiB or more is no picture of ours, and would not fit a 32-bit process.
  if (!GetFileSizeEx(file, &size) || size.QuadPart >= (LONGLONG{1} << 30)) {
    CloseHandle(file);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    if (!ReadFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got,
                  nullptr)) {
      CloseHandle(file);
      return std::nullopt;
    }
    if (got == 0) break;  // the file shrank under us: keep what was read
    done += got;
  }
  CloseHandle(file);
  bytes.resize(done);
  return bytes;
}

}  // namespace ui
