// What the Linux program tells a person on stderr, in English, or in
// Japanese where the locale's language is Japanese: its own messages and
// what its backend has to tell (ui::BackendNotice). A picture that would not
// load is told with its file and the cause in words, not the system's code
// ("…/Billding1.jpg: the JPEG data ends too early (libjpeg #120)"). The
// Windows programs keep their own texts.
#pragma once
#include <exception>
#include <string>

#include "ui/platform/backend.h"
#include "ui/platform/program_voice.h"

namespace tavrel {

enum class Language { kEnglish, kJapanese };

// The language of LC_ALL, else LC_MESSAGES, else LANG (the first that is
// set and not empty): Japanese for "ja" and "ja_*", English otherwise.
Language LanguageOf(const ui::EnvironmentLookup& env);

// An error as a person reads it: a picture's file and cause; anything else
// its own message.
std::string Describe(const std::exception& error, Language language);

// The program's own messages.
enum class Message {
  kWindowMissing,        // %s: the window's id
  kNoHostWindow,
  kHostNotAWindowId,     // %s: the variable's text
  kDataFolderMissing,    // %s: the folder
  kDataFolderNotFolder,  // %s
  kDataFolderUnreadable, // %s
  kNoWindowLayers,       // -background on a desktop without layers
  kNoIdleSource,         // --idle in a session with no idle signal it knows
};
std::string Text(Message message, Language language, const std::string& argument = {});

// What the backend tells, in the program's words.
std::string Text(const ui::BackendNotice& notice, Language language);

}  // namespace tavrel
