// tavrel-font-probe FACE HEIGHT TEXT...: asks GDI for FACE at a character
// height of HEIGHT pixels with the Shift-JIS character set, as the windows do,
// and prints the face GDI selected and the width of each TEXT in pixels, one
// "face=..." line, then one "width=N" line per text, UTF-8. For the Wine test
// that the prefix maps the Japanese font names.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string Utf8(const wchar_t* text, int length) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace

// The entry -municode links to; no system header declares it.
int wmain(int argc, wchar_t** argv);

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 254;
  LOGFONTW log{};
  log.lfHeight = -static_cast<LONG>(std::wcstol(argv[2], nullptr, 10));
  log.lfWeight = FW_NORMAL;
  log.lfCharSet = SHIFTJIS_CHARSET;
  wcsncpy(log.lfFaceName, argv[1], LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectW(&log);
  HDC dc = CreateCompatibleDC(nullptr);
  if (!font || !dc) return 1;
  SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  const int face_length = GetTextFaceW(dc, LF_FACESIZE, face);
  std::printf("face=%s\n", Utf8(face, face_length > 0 ? face_length - 1 : 0).c_str());
  for (int i = 3; i < argc; ++i) {
    SIZE size{};
    GetTextExtentPoint32W(dc, argv[i], static_cast<int>(std::wcslen(argv[i])), &size);
    std::printf("width=%ld\n", static_cast<long>(size.cx));
  }
  DeleteDC(dc);
  DeleteObject(font);
  return 0;
}
