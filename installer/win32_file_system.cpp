// The installer's FileSystem on Windows: GetWindowsDirectoryW, GetFileAttributesW,
// CreateDirectoryW per missing level, CopyFileW and ShellExecuteW.
#include "installer/win32_file_system.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "installer/folder_levels.h"
#include "ui/platform/win32/wide_text.h"

namespace tavrel {
namespace {

using ui::win32::ToWide;

std::string ToUtf8(const wchar_t* w, size_t length) { return ui::win32::ToUtf8(std::wstring(w, length)); }

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::optional<std::string> Win32FileSystem::WindowsDirectory() {
  wchar_t buffer[261];
  const UINT length = GetWindowsDirectoryW(buffer, 261);
  // 0 is a failure; a length beyond the buffer is the size it would have needed.
  if (length == 0 || length >= 261) return std::nullopt;
  return ToUtf8(buffer, length);
}

bool Win32FileSystem::FolderExists(const std::string& path) { return IsFolder(ToWide(path)); }

void Win32FileSystem::CreateFolders(const std::string& path) {
  for (const std::string& level : FolderLevels(path)) {
    const std::wstring wide = ToWide(level);
    if (!IsFolder(wide)) CreateDirectoryW(wide.c_str(), nullptr);
  }
}

bool Win32FileSystem::Copy(const std::string& from, const std::string& to, bool fail_if_exists) {
  return CopyFileW(ToWide(from).c_str(), ToWide(to).c_str(), fail_if_exists ? TRUE : FALSE) != 0;
}

void Win32FileSystem::OpenDocument(const std::string& path) {
  // No verb: the one the document's type makes its default, "open" when it
  // names none.
  ShellExecuteW(nullptr, nullptr, ToWide(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::string OwnExeFileName() {
  // Grows the buffer until the whole name fits: a long path is truncated
  // silently by the call otherwise.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::string();
    if (length < buffer.size()) return ToUtf8(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace tavrel
