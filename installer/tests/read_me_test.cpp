// The read-me of the distribution: UTF-8 with a byte-order mark and CRLF line
// ends, so that Notepad shows it correctly on any Windows, whatever its locale.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string ReadMe() {
  std::ifstream in(TAVREL_INSTALLER_READ_ME, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Length of the UTF-8 sequence at text[i], or 0 when it is not well formed
// (overlong forms, surrogates and values beyond U+10FFFF included).
size_t Utf8SequenceAt(const std::string& text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return 1;
  size_t n;
  unsigned code;
  if (b >= 0xC2 && b <= 0xDF) { n = 2; code = b & 0x1F; }
  else if (b >= 0xE0 && b <= 0xEF) { n = 3; code = b & 0x0F; }
  else if (b >= 0xF0 && b <= 0xF4) { n = 4; code = b & 0x07; }
  else return 0;
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  if ((n == 3 && code < 0x800) || (n == 4 && (code < 0x10000 || code > 0x10FFFF))) return 0;
  if (code >= 0xD800 && code <= 0xDFFF) return 0;
  return n;
}

TEST(ReadMe, IsUtf8WithByteOrderMarkAndCrLfLineEnds) {
  const std::string text = ReadMe();
  ASSERT_GT(text.size(), 3u) << "missing: " << TAVREL_INSTALLER_READ_ME;
  EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");

  size_t lines = 0;
  for (size_t i = 3; i < text.size();) {
    const size_t n = Utf8SequenceAt(text, i);
    ASSERT_NE(n, 0u) << "not UTF-8 at byte " << i;
    if (text[i] == '\r') {
      ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at byte " << i;
    }
    if (text[i] == '\n') {
      ASSERT_EQ(text[i - 1], '\r') << "bare LF at byte " << i;
      ++lines;
    }
    i += n;
  }
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << "last line without its end";
  EXPECT_GT(lines, 10u);
}

TEST(ReadMe, NamesWhatTheUserNeeds) {
  const std::string text = ReadMe();
  for (const char* needed : {"TavrelSetUp.exe", "タブレル.scr", "TavrelData", "Billding1.jpg",
                             "Billding2.jpg", "Hito0.bmp", "Hito1.bmp", "Hito2.bmp", "Hito3.bmp",
                             "スクリーン セーバー", "インストール"}) {
    EXPECT_NE(text.find(needed), std::string::npos) << needed;
  }
}

// What a user who downloads a zip needs before the installer runs.
struct Advice {
  const char* name;
  std::vector<std::string> phrases;  // all of them, in this order
};

void PrintTo(const Advice& advice, std::ostream* os) { *os << advice.name; }

class ReadMeTellsTheZipUser : public ::testing::TestWithParam<Advice> {};

TEST_P(ReadMeTellsTheZipUser, InItsOwnWords) {
  const std::string text = ReadMe();
  size_t at = 0;
  for (const std::string& phrase : GetParam().phrases) {
    const size_t found = text.find(phrase, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << phrase;
    at = found + phrase.size();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Download, ReadMeTellsTheZipUser,
    ::testing::Values(
        Advice{"which_package", {"windows-x86.zip", "どの Windows でも動きます", "windows-x64.zip",
                                 "64 ビットの Windows でだけ"}},
        Advice{"extract_the_whole_folder_first", {"フォルダーごと展開", "すべて展開", "TavrelSetUp.exe"}},
        Advice{"unsigned_program_warning", {"デジタル署名", "Windows が警告", "詳細情報", "実行"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
