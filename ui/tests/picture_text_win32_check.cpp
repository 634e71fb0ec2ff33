// A console check of the Windows builds of the leaf libraries, run under Wine:
//   picture_text_win32_check.exe <fixtures folder>
// Reads a picture through a Japanese folder name, raises each picture error
// through the MinGW-built libjpeg (its longjmp must land), and draws "満員"
// through GDI. Prints each failure; the exit code is their count.
#include <windows.h>

#include <cstdio>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

#include "ui/error.h"
#include "ui/picture/picture_file.h"
#include "ui/text/text_rasterizer.h"

namespace {

// Runs a fixed series of checks from main, with this counter as the one piece of shared state.
// Check prints a line for passed and failed checks alike and adds the failures up for main to
// return. ErrorOf turns an error into a string, so class and message compare in one step, and
// Narrow makes the UTF-8 paths the loader is given. The two checks that expect a picture catch
// exceptions themselves, so a failed load is counted and the run goes on.
int failures = 0;

void Check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++failures;
}

std::string Narrow(const std::wstring& wide) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, out.data(), n, nullptr, nullptr);
  // With -1 as the length the count includes the closing zero, which is cut off here: "満員" gives n
  // = 7 and a string of 6 bytes. A failed conversion gives n = 0 and an empty string.
  out.resize(static_cast<size_t>(n > 0 ? n - 1 : 0));
  return out;
}

std::string ErrorOf(const std::string& file_name) {
  try {
    ui::LoadPictureFile(file_name);
    return "(loaded)";
  } catch (const ui::Error& e) {
    return e.class_name() + " " + e.what();
  }
}

// A 2 x 1 24-bit bitmap: blue, then red.
const unsigned char kTinyBmp[] = {
    'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,
    0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0};

}  // namespace

int main(int argc, char** argv) {
  const std::string fixtures = argc > 1 ? argv[1] : ".";

  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"タブレル試験";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring file = folder + L"\\Hito0.BMP";
  HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(h, kTinyBmp, sizeof kTinyBmp, &written, nullptr);
  // The file was opened with share mode 0, so the loader could not open it while this handle
  // lives.
  CloseHandle(h);
  try {
    const ui::Bitmap picture = ui::LoadPictureFile(Narrow(file));
    // Bitmap rows store blue, green, red: 255 0 0 reads as 0x0000FF and 0 0 255 as 0xFF0000.
    Check(picture.width == 2 && picture.At(0, 0) == 0x0000FF && picture.At(1, 0) == 0xFF0000,
          "bitmap read through a Japanese folder name");
  } catch (const std::exception& e) {
    Check(false, std::string("bitmap read through a Japanese folder name: ") + e.what());
  }
  // The file goes first, as RemoveDirectoryW takes only an empty folder. The missing-file check
  // below then names a path whose folder is gone too.
  DeleteFileW(file.c_str());
  RemoveDirectoryW(folder.c_str());

  const std::string missing = Narrow(folder) + "\\Billding2.jpg";
  Check(ErrorOf(missing) == "EFOpenError ファイル " + missing + " は開けません", "missing file: " + ErrorOf(missing));
  const struct {
    const char* file;
    std::string expected;
  } cases[] = {
      {"truncated.jpg", "EJPEG JPEG エラー #" + std::to_string(JWRN_JPEG_EOF)},
      {"oversized.jpg", "EJPEG JPEG エラー #" + std::to_string(JERR_IMAGE_TOO_BIG)},
      {"bad_header.bmp", "EInvalidGraphic ビットマップイメージが不正です"},
      {"oversized.bmp", "EInvalidGraphic ビットマップイメージが不正です"},
  };
  for (const auto& c : cases) {
    // A file that loads gives "(loaded)", which matches none of the expected texts and so fails.
    const std::string got = ErrorOf(fixtures + "\\" + c.file);
    Check(got == c.expected, std::string(c.file) + ": " + got);
  }
  try {
    Check(ui::LoadPictureFile(fixtures + "\\flat.jpg").width == 24, "flat.jpg decodes");
  } catch (const std::exception& e) {
    Check(false, std::string("flat.jpg: ") + e.what());
  }

  const auto text = ui::CreateGdiRasterizer();
  const ui::FontSpec font{.height = 20, .bold = true};
  const ui::TextExtent extent = text->Measure(font, "満員");
  const ui::TextMask mask = text->Render(font, "満員");
  // A fully covered pixel adds 255, so the bound below asks for more than twenty full pixels'
  // worth of ink.
  long ink = 0;
  for (uint8_t c : mask.coverage) ink += c;
  Check(extent.width >= 30 && extent.height >= 20 && mask.width == extent.width && ink > 255 * 20,
        "満員 at 20 px bold: " + std::to_string(extent.width) + " x " + std::to_string(extent.height) +
            ", ink " + std::to_string(ink / 255));
  const ui::TextExtent larger = text->Measure({.height = 32, .bold = true}, "満員");
  Check(larger.width > extent.width && larger.height > extent.height, "extent grows with the height");
  return failures;
}
