#include "screensaver/linux_messages.h"

#include <jerror.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "ui/picture/picture_error.h"

namespace tavrel {

namespace {

struct Words {
  const char* english;
  const char* japanese;
};

std::string Say(const Words& words, Language language) {
  return language == Language::kJapanese ? words.japanese : words.english;
}

std::string SystemText(int error) {
  // The C library's text, in the C locale: the program never sets one.
  return error != 0 ? std::string(std::strerror(error)) : std::string("?");
}

std::string Unreadable(const ui::FileFailure& failure, Language language) {
  using Kind = ui::FileFailure::Kind;
  switch (failure.kind) {
    case Kind::kFolder:
      return Say({"it is a folder, not a picture file", "フォルダーです (ピクチャファイルではありません)"}, language);
    case Kind::kSpecial:
      return Say({"it is not a regular file (a pipe, a device or a socket)",
                  "通常のファイルではありません (パイプ、デバイスまたはソケットです)"},
                 language);
    case Kind::kRead:
      return Say({"it could not be read", "読み取れません"}, language) + " (" + SystemText(failure.system_error) + ")";
    case Kind::kOpen:
      break;
  }
  switch (failure.system_error) {
    case ENOENT:
      return Say({"there is no such file", "ファイルがありません"}, language);
    case EACCES:
    case EPERM:
      return Say({"it may not be read (permission denied)", "読み取りが許可されていません"}, language);
    case ENOTDIR:
      return Say({"a part of its path is not a folder", "パスの途中がフォルダーではありません"}, language);
    default:
      return Say({"it cannot be opened", "開けません"}, language) + " (" + SystemText(failure.system_error) + ")";
  }
}

std::string JpegCause(int number, Language language) {
  Words words{"libjpeg cannot decode it", "JPEG として読めません"};
  switch (number) {
    case JWRN_JPEG_EOF:
    case JERR_INPUT_EOF:
      words = {"the JPEG data ends too early", "JPEG データが途中で終わっています"};
      break;
    case JERR_NO_SOI:
      words = {"it is not a JPEG picture", "JPEG ピクチャではありません"};
      break;
    case JERR_INPUT_EMPTY:
      words = {"the file is empty", "ファイルが空です"};
      break;
    case JERR_IMAGE_TOO_BIG:
      words = {"the picture is larger than any screen it could be shown on",
               "どの画面にも収まらない大きさのピクチャです"};
      break;
    default:
      break;
  }
  return Say(words, language) + " (libjpeg #" + std::to_string(number) + ")";
}

std::string PictureCause(const ui::PictureError& e, Language language) {
  switch (e.fault()) {
    case ui::PictureFault::kUnknownExtension:
      return Say({"its extension (", "拡張子 ("}, language) + e.detail() +
             Say({") is neither .jpg nor .bmp", ") が .jpg でも .bmp でもありません"}, language);
    case ui::PictureFault::kUnreadable:
      return Unreadable(e.file_failure(), language);
    case ui::PictureFault::kEmpty:
      return Say({"the file is empty", "ファイルが空です"}, language);
    case ui::PictureFault::kInvalidBitmap:
      return Say({"it is not a valid bitmap (.bmp) picture", "正しいビットマップ (.bmp) ではありません"}, language);
    case ui::PictureFault::kJpeg:
      return JpegCause(e.number(), language);
  }
  return e.what();
}

// Each %s in turn takes the next argument.
std::string Fill(const std::string& pattern, const std::string& argument, const std::string& second = {}) {
  std::string out = pattern;
  size_t from = 0;
  for (const std::string* a : {&argument, &second}) {
    const size_t at = out.find("%s", from);
    if (at == std::string::npos) break;
    out.replace(at, 2, *a);
    from = at + a->size();
  }
  return out;
}

}  // namespace

Language LanguageOf(const ui::EnvironmentLookup& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = env(name);
    if (!value || !*value) continue;
    const std::string_view locale = value;
    return locale == "ja" || locale.starts_with("ja_") || locale.starts_with("ja.") ? Language::kJapanese
                                                                                      : Language::kEnglish;
  }
  return Language::kEnglish;
}

std::string Describe(const std::exception& error, Language language) {
  if (const auto* picture = dynamic_cast<const ui::PictureError*>(&error); picture && !picture->file().empty()) {
    std::string file = picture->file();
    for (char& c : file)
      if (c == '\\') c = '/';
    return file + ": " + PictureCause(*picture, language);
  }
  return error.what();
}

std::string Text(Message message, Language language, const std::string& argument) {
  Words words{"", ""};
  switch (message) {
    case Message::kWindowMissing:
      words = {"window %s does not exist", "ウィンドウ %s はありません"};
      break;
    case Message::kNoHostWindow:
      words = {"this display has no window to draw into", "このディスプレイには描画先のウィンドウがありません"};
      break;
    case Message::kHostNotAWindowId:
      words = {"XSCREENSAVER_WINDOW '%s' is not a window id", "XSCREENSAVER_WINDOW '%s' はウィンドウ ID ではありません"};
      break;
    case Message::kDataFolderMissing:
      words = {"--data %s: there is no such folder", "--data %s: そのフォルダーはありません"};
      break;
    case Message::kDataFolderNotFolder:
      words = {"--data %s: it is not a folder", "--data %s: フォルダーではありません"};
      break;
    case Message::kDataFolderUnreadable:
      words = {"--data %s: the folder may not be read (permission denied)",
               "--data %s: フォルダーの読み取りが許可されていません"};
      break;
    case Message::kNoWindowLayers:
      words = {"-background needs a desktop with layers under its windows (a Wayland compositor with the "
               "layer shell)",
               "-background にはウィンドウの下の層があるデスクトップ（レイヤーシェルのある Wayland "
               "のコンポジター）が必要です"};
      break;
    case Message::kNoIdleSource:
      words = {"--idle found no idle signal in this session: it looked for ext_idle_notifier_v1 and "
               "org_kde_kwin_idle (Wayland), org.gnome.Mutter.IdleMonitor (the session bus) and the X Sync "
               "IDLETIME counter (X11)",
               "--idle はこのセッションにアイドルの通知を見つけられません: ext_idle_notifier_v1 と "
               "org_kde_kwin_idle (Wayland)、org.gnome.Mutter.IdleMonitor (セッションバス)、X Sync の "
               "IDLETIME カウンター (X11) を探しました"};
      break;
  }
  return Fill(Say(words, language), argument);
}

std::string Text(const ui::BackendNotice& notice, Language language) {
  Words words{"", ""};
  switch (notice.what) {
    case ui::Notice::kMessageBox:
      words = {"%s: %s", "%s: %s"};
      break;
    case ui::Notice::kDisplayError:
      words = {"X error: %s (request %s)", "X のエラー: %s (リクエスト %s)"};
      break;
    case ui::Notice::kConnectionLost:
      words = {"lost the connection to the display \"%s\"", "ディスプレイ \"%s\" との接続が切れました"};
      break;
    case ui::Notice::kKeyboardHeld:
      words = {"another program holds the keyboard; going on without it",
               "ほかのプログラムがキーボードを占有しているため、キーボードなしで続けます"};
      break;
    case ui::Notice::kPointerHeld:
      words = {"another program holds the pointer; going on without it",
               "ほかのプログラムがポインターを占有しているため、ポインターなしで続けます"};
      break;
    case ui::Notice::kKeyboardAndPointerHeld:
      words = {"another program holds the keyboard and the pointer; going on without them",
               "ほかのプログラムがキーボードとポインターを占有しているため、どちらもなしで続けます"};
      break;
    case ui::Notice::kNoLayerShell:
      words = {"the compositor has no layer shell: a full-screen window on each output instead",
               "コンポジターにレイヤーシェルがないため、代わりに各出力に全画面のウィンドウを表示します"};
      break;
  }
  return Fill(Say(words, language), notice.subject, notice.detail);
}

}  // namespace tavrel
