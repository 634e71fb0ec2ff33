/*
 * Both directions call the system twice: once with no buffer to learn the length, then again to
 * fill a string of that size. Lengths are passed explicitly, so no terminator is counted and
 * embedded nulls survive. System error texts arrive as UTF-16 and leave as UTF-8.
 */
#include "ui/platform/win32/wide_text.h"

#include <windows.h>

namespace ui::win32 {

std::wstring ToWide(const std::string& utf8) {
  // The API treats a length of 0 as an error, so empty text returns early.
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
  return w;
}

namespace {

std::string FromWide(const wchar_t* wide, int length, UINT code_page) {
  if (length <= 0) return {};
  // CP_UTF8 requires the last two arguments to be null.
  const int n = WideCharToMultiByte(code_page, 0, wide, length, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(code_page, 0, wide, length, s.data(), n, nullptr, nullptr);
  return s;
}

}  // namespace

std::string ToUtf8(const std::wstring& wide) {
  return FromWide(wide.data(), static_cast<int>(wide.size()), CP_UTF8);
}

std::string ToUtf8(const wchar_t* wide) { return ToUtf8(std::wstring(wide ? wide : L"")); }

std::string ToAnsi(const std::wstring& wide) {
  return FromWide(wide.data(), static_cast<int>(wide.size()), CP_ACP);
}

std::string SystemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  // With ALLOCATE_BUFFER the system stores its own allocation in buffer, to be released with
  // LocalFree; IGNORE_INSERTS leaves placeholders such as %1 unexpanded, since no arguments are
  // supplied.
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = n && buffer ? std::wstring(buffer, n) : std::wstring();
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
    text.pop_back();
  if (text.empty()) return std::string("システム エラー コード ").append(std::to_string(code));
  return ToUtf8(text);
}

std::string LastGdiErrorText() {
  // Read first, before another call can overwrite it.
  const DWORD code = GetLastError();
  return SystemErrorText(code != 0 ? code : ERROR_NOT_ENOUGH_MEMORY);
}

}  // namespace ui::win32
