// Text conversions at the Win32 boundary: the layer speaks UTF-8, the W API
// UTF-16, and a few system texts are wanted in the ANSI code page.
#pragma once
#include <string>

namespace ui::win32 {

std::wstring ToWide(const std::string& utf8);
std::string ToUtf8(const std::wstring& wide);
std::string ToUtf8(const wchar_t* wide);
std::string ToAnsi(const std::wstring& wide);
// The system's text for an error code, without its trailing line break.
std::string SystemErrorText(unsigned long code);
// The system's text for the last error of a failed GDI allocation (a DIB
// section, a memory DC). GDI does not always set one; memory is then what it
// lacked. Call SetLastError(0) before the call that failed.
std::string LastGdiErrorText();

}  // namespace ui::win32
