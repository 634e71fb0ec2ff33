// The read-me of the distribution: UTF-8 with a byte-order mark and CRLF line
// ends, so that Notepad shows it correctly on any Windows, whatever its locale.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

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

}  // namespace
