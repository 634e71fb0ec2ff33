// The web page's program: reads the page's URL parameters (seed=N, virtual=1,
// clock=HH:MM:SS, data=URL), takes the pictures a data= folder gave where
// they decode (the built-in ones stay for those that fail, each failure told
// once), and runs the scene in the page's canvas until the page goes away.
// The page's script (screensaver/web/shell.html) reaches it through the
// functions exported below, as window.tavrel.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "screensaver/native_messages.h"
#include "screensaver/scene/scene_pictures.h"
#include "screensaver/web_run.h"
#include "ui/picture/picture_file.h"
#include "ui/platform/web/web_platform.h"

namespace {

// Where the six built-in pictures lie in the page's file system, and where
// the page's script leaves those it fetched from a data= folder.
constexpr const char kBuiltIn[] = "/TavrelData/";
constexpr const char kFetched[] = "/fetched/";
constexpr const char* kPictureFiles[] = {"Billding1.jpg", "Billding2.jpg", "Hito0.bmp",
                                         "Hito1.bmp",     "Hito2.bmp",     "Hito3.bmp"};

EM_JS(char*, UrlParameter, (const char* name), {
  const value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
  return value === null ? 0 : allocateUTF8(value);
});

EM_JS(char*, BrowserLanguage, (), { return allocateUTF8(navigator.language || ""); });

EM_JS(void, ConsoleLine, (const char* text), { console.error(UTF8ToString(text)); });

EM_JS(void, PageReady, (), { if (Module.tavrelReady) Module.tavrelReady(); });

std::optional<std::string> Parameter(const char* name) {
  char* value = UrlParameter(name);
  if (!value) return std::nullopt;
  std::string text = value;
  std::free(value);
  return text;
}

void Tell(const std::string& text) { ConsoleLine(("tavrel: " + text).c_str()); }

std::optional<uint64_t> NumberOf(const std::optional<std::string>& text) {
  if (!text || text->empty() || text->find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::strtoull(text->c_str(), nullptr, 10);
}

std::optional<int64_t> ClockOf(const std::optional<std::string>& text) {
  int h = 0, m = 0, s = 0;
  char end = 0;
  if (!text || std::sscanf(text->c_str(), "%d:%d:%d%c", &h, &m, &s, &end) != 3 || h < 0 || h > 23 || m < 0 ||
      m > 59 || s < 0 || s > 59)
    return std::nullopt;
  return ((static_cast<int64_t>(h) * 60 + m) * 60 + s) * 1000;
}

tavrel::Language PageLanguage() {
  char* language = BrowserLanguage();
  const std::string tag = language;
  std::free(language);
  const std::string locale = tag.substr(0, 2) == "ja" ? "ja_JP.UTF-8" : "C";
  return tavrel::LanguageOf([&locale](const char* name) { return std::string(name) == "LANG" ? locale.c_str() : nullptr; });
}

// The pictures of a data= folder over the built-in ones, each only where it
// decodes; a failure is told with the folder's address.
void TakeFetchedPictures(const std::string& data_url, tavrel::Language language) {
  std::string folder = data_url;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  for (const char* name : kPictureFiles) {
    const std::string fetched = std::string(kFetched) + name;
    try {
      ui::LoadPictureFile(fetched);
      std::filesystem::copy_file(fetched, std::string(kBuiltIn) + name,
                                 std::filesystem::copy_options::overwrite_existing);
    } catch (const std::exception& e) {
      std::string text = tavrel::Describe(e, language);
      if (text.starts_with(fetched)) text = folder + name + text.substr(fetched.size());
      Tell(text);
    }
  }
}

struct Page {
  std::unique_ptr<ui::WebPlatform> platform;
  std::unique_ptr<tavrel::WebRun> run;
};
Page* page = nullptr;  // the one program of the page, kept after main returns

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tavrel_advance(double ms) { page->platform->AdvanceBy(static_cast<int64_t>(ms)); }
EMSCRIPTEN_KEEPALIVE void tavrel_set_paused(int paused) { page->platform->SetPaused(paused != 0); }
EMSCRIPTEN_KEEPALIVE double tavrel_presents() { return static_cast<double>(page->platform->GetStats().presents); }
EMSCRIPTEN_KEEPALIVE double tavrel_wakes() { return static_cast<double>(page->platform->GetStats().wakes); }
EMSCRIPTEN_KEEPALIVE int tavrel_armed() { return page->platform->GetStats().armed ? 1 : 0; }

}  // extern "C"

int main() {
  ui::WebPlatform::Options options;
  options.virtual_time = Parameter("virtual") == std::optional<std::string>("1");
  options.clock_ms = ClockOf(Parameter("clock"));
  const auto clock_text = Parameter("clock");
  const tavrel::Language language = PageLanguage();
  if (clock_text && !options.clock_ms) Tell("clock=" + *clock_text + ": not a time HH:MM:SS; the browser's clock is used");
  const auto seed_text = Parameter("seed");
  const auto seed = NumberOf(seed_text);
  if (seed_text && !seed) Tell("seed=" + *seed_text + ": not a number; the clock seeds the run");
  if (const auto data = Parameter("data")) TakeFetchedPictures(*data, language);

  page = new Page;
  page->platform = std::make_unique<ui::WebPlatform>(options);
  page->platform->OnFirstPresent(PageReady);
  page->run = std::make_unique<tavrel::WebRun>(*page->platform, seed, kBuiltIn, language, Tell);
  page->platform->OnResize([] { page->run->Start(); });
  page->run->Start();
  return 0;
}
