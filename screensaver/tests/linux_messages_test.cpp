// The Linux program's words: the language from the locale's variables, a
// picture's failure told with its file and its cause, and what the backend
// tells, in the same language as everything else.
#include <gtest/gtest.h>
#include <jerror.h>

#include <cerrno>
#include <map>
#include <string>

#include "screensaver/linux_messages.h"
#include "ui/picture/picture_error.h"

namespace tavrel {
namespace {

struct LocaleCase {
  const char* name;
  std::map<std::string, std::string> env;
  Language language;
};

class Locale : public testing::TestWithParam<LocaleCase> {};

TEST_P(Locale, ChoosesTheLanguage) {
  const LocaleCase& c = GetParam();
  const ui::EnvironmentLookup env = [&c](const char* name) -> const char* {
    auto it = c.env.find(name);
    return it == c.env.end() ? nullptr : it->second.c_str();
  };
  EXPECT_EQ(LanguageOf(env), c.language);
}

const LocaleCase kLocales[] = {
    {"Nothing", {}, Language::kEnglish},
    {"C", {{"LANG", "C.UTF-8"}}, Language::kEnglish},
    {"JapaneseLang", {{"LANG", "ja_JP.UTF-8"}}, Language::kJapanese},
    {"JapaneseBare", {{"LANG", "ja"}}, Language::kJapanese},
    {"NotJava", {{"LANG", "jav_ID"}}, Language::kEnglish},
    {"MessagesOverLang", {{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, Language::kEnglish},
    {"AllOverMessages", {{"LC_MESSAGES", "en_US.UTF-8"}, {"LC_ALL", "ja_JP.eucJP"}}, Language::kJapanese},
    {"EmptyIsUnset", {{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, Language::kJapanese},
};

INSTANTIATE_TEST_SUITE_P(Cases, Locale, testing::ValuesIn(kLocales),
                         [](const testing::TestParamInfo<LocaleCase>& p) { return std::string(p.param.name); });

ui::PictureError Unreadable(ui::FileFailure::Kind kind, int error) {
  ui::PictureError e("EFOpenError", "ファイル x は開けません", ui::PictureFault::kUnreadable);
  e.WithFileFailure({kind, error}).WithFile("/d/TavrelData\\Billding1.jpg");
  return e;
}

ui::PictureError Fault(ui::PictureFault fault, int number = 0) {
  ui::PictureError e("EJPEG", "JPEG エラー", fault, number);
  e.WithFile("/d/TavrelData/Hito0.bmp").WithDetail(".png");
  return e;
}

struct DescribeCase {
  const char* name;
  ui::PictureError error;
  std::string english;
  std::string japanese;
};

class PictureFailureText : public testing::TestWithParam<DescribeCase> {};

TEST_P(PictureFailureText, NamesTheFileAndTheCause) {
  const DescribeCase& c = GetParam();
  EXPECT_EQ(Describe(c.error, Language::kEnglish), c.english);
  EXPECT_EQ(Describe(c.error, Language::kJapanese), c.japanese);
}

using Kind = ui::FileFailure::Kind;
const DescribeCase kDescriptions[] = {
    {"Missing", Unreadable(Kind::kOpen, ENOENT), "/d/TavrelData/Billding1.jpg: there is no such file",
     "/d/TavrelData/Billding1.jpg: ファイルがありません"},
    {"NotAllowed", Unreadable(Kind::kOpen, EACCES),
     "/d/TavrelData/Billding1.jpg: it may not be read (permission denied)",
     "/d/TavrelData/Billding1.jpg: 読み取りが許可されていません"},
    {"Folder", Unreadable(Kind::kFolder, 0), "/d/TavrelData/Billding1.jpg: it is a folder, not a picture file",
     "/d/TavrelData/Billding1.jpg: フォルダーです (ピクチャファイルではありません)"},
    {"Pipe", Unreadable(Kind::kSpecial, 0),
     "/d/TavrelData/Billding1.jpg: it is not a regular file (a pipe, a device or a socket)",
     "/d/TavrelData/Billding1.jpg: 通常のファイルではありません (パイプ、デバイスまたはソケットです)"},
    {"ReadFailed", Unreadable(Kind::kRead, EIO), "/d/TavrelData/Billding1.jpg: it could not be read (Input/output error)",
     "/d/TavrelData/Billding1.jpg: 読み取れません (Input/output error)"},
    {"CutJpeg", Fault(ui::PictureFault::kJpeg, JWRN_JPEG_EOF),
     "/d/TavrelData/Hito0.bmp: the JPEG data ends too early (libjpeg #" + std::to_string(JWRN_JPEG_EOF) + ")",
     "/d/TavrelData/Hito0.bmp: JPEG データが途中で終わっています (libjpeg #" + std::to_string(JWRN_JPEG_EOF) + ")"},
    {"NotJpeg", Fault(ui::PictureFault::kJpeg, JERR_NO_SOI),
     "/d/TavrelData/Hito0.bmp: it is not a JPEG picture (libjpeg #" + std::to_string(JERR_NO_SOI) + ")",
     "/d/TavrelData/Hito0.bmp: JPEG ピクチャではありません (libjpeg #" + std::to_string(JERR_NO_SOI) + ")"},
    {"OtherJpeg", Fault(ui::PictureFault::kJpeg, JERR_BAD_HUFF_TABLE),
     "/d/TavrelData/Hito0.bmp: libjpeg cannot decode it (libjpeg #" + std::to_string(JERR_BAD_HUFF_TABLE) + ")",
     "/d/TavrelData/Hito0.bmp: JPEG として読めません (libjpeg #" + std::to_string(JERR_BAD_HUFF_TABLE) + ")"},
    {"Empty", Fault(ui::PictureFault::kEmpty), "/d/TavrelData/Hito0.bmp: the file is empty",
     "/d/TavrelData/Hito0.bmp: ファイルが空です"},
    {"BadBitmap", Fault(ui::PictureFault::kInvalidBitmap),
     "/d/TavrelData/Hito0.bmp: it is not a valid bitmap (.bmp) picture",
     "/d/TavrelData/Hito0.bmp: 正しいビットマップ (.bmp) ではありません"},
    {"Extension", Fault(ui::PictureFault::kUnknownExtension),
     "/d/TavrelData/Hito0.bmp: its extension (.png) is neither .jpg nor .bmp",
     "/d/TavrelData/Hito0.bmp: 拡張子 (.png) が .jpg でも .bmp でもありません"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PictureFailureText, testing::ValuesIn(kDescriptions),
                         [](const testing::TestParamInfo<DescribeCase>& p) { return std::string(p.param.name); });

TEST(PictureFailureText, OtherErrorsKeepTheirMessage) {
  EXPECT_EQ(Describe(ui::Error("EOSError", "cannot open the display \":9\""), Language::kJapanese),
            "cannot open the display \":9\"");
}

struct NoticeCase {
  const char* name;
  ui::BackendNotice notice;
  std::string english;
  std::string japanese;
};

class BackendNoticeText : public testing::TestWithParam<NoticeCase> {};

TEST_P(BackendNoticeText, FollowsTheLanguage) {
  const NoticeCase& c = GetParam();
  EXPECT_EQ(Text(c.notice, Language::kEnglish), c.english);
  EXPECT_EQ(Text(c.notice, Language::kJapanese), c.japanese);
}

const NoticeCase kNotices[] = {
    {"MessageBox", {ui::Notice::kMessageBox, "タブレル", "ファイルがありません"},
     "タブレル: ファイルがありません", "タブレル: ファイルがありません"},
    {"DisplayError", {ui::Notice::kDisplayError, "BadAccess (attempt to access private resource denied)", "33"},
     "X error: BadAccess (attempt to access private resource denied) (request 33)",
     "X のエラー: BadAccess (attempt to access private resource denied) (リクエスト 33)"},
    {"ConnectionLost", {ui::Notice::kConnectionLost, ":7"}, "lost the connection to the display \":7\"",
     "ディスプレイ \":7\" との接続が切れました"},
    {"KeyboardHeld", {ui::Notice::kKeyboardHeld}, "another program holds the keyboard; going on without it",
     "ほかのプログラムがキーボードを占有しているため、キーボードなしで続けます"},
    {"PointerHeld", {ui::Notice::kPointerHeld}, "another program holds the pointer; going on without it",
     "ほかのプログラムがポインターを占有しているため、ポインターなしで続けます"},
    {"BothHeld", {ui::Notice::kKeyboardAndPointerHeld},
     "another program holds the keyboard and the pointer; going on without them",
     "ほかのプログラムがキーボードとポインターを占有しているため、どちらもなしで続けます"},
    {"NoLayerShell", {ui::Notice::kNoLayerShell},
     "the compositor has no layer shell: a full-screen window on each output instead",
     "コンポジターにレイヤーシェルがないため、代わりに各出力に全画面のウィンドウを表示します"},
    // A subject that holds %s is told as it is, not filled in again.
    {"SubjectKeptAsItIs", {ui::Notice::kDisplayError, "%s", "1"}, "X error: %s (request 1)",
     "X のエラー: %s (リクエスト 1)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BackendNoticeText, testing::ValuesIn(kNotices),
                         [](const testing::TestParamInfo<NoticeCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tavrel
