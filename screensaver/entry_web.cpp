// The web page's program: reads the page's URL parameters (seed=N, virtual=1,
// clock=HH:MM:SS, data=URL), takes the pictures a data= folder gave where
// they decode (the built-in ones stay for those that fail, each failure told
// once), and runs the scene in the page's canvas until the page goes away.
// The page's script (screensaver/web/shell.html) reaches it through the
// functions exported below, as window.tavrel.
#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "screensaver/linux_messages.h"
#include "screensaver/scene/scene_pictures.h"
#include "screensaver/web_parameters.h"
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
  const tavrel::ParsedParameter clock = tavrel::ParseClockParameter(Parameter("clock"));
  const tavrel::ParsedParameter seed = tavrel::ParseSeedParameter(Parameter("seed"));
  for (const tavrel::ParsedParameter* told : {&clock, &seed})
    if (!told->error.empty()) Tell(told->error);
  options.clock_ms = clock.value;
  const tavrel::Language language = PageLanguage();
  if (const auto data = Parameter("data")) TakeFetchedPictures(*data, language);

  page = new Page;
  page->platform = std::make_unique<ui::WebPlatform>(options);
  page->platform->OnFirstPresent(PageReady);
  std::optional<uint64_t> seed_value;
  if (seed.value) seed_value = static_cast<uint64_t>(*seed.value);
  page->run = std::make_unique<tavrel::WebRun>(*page->platform, seed_value, kBuiltIn, language, Tell);
  page->platform->OnResize([] { page->run->Start(); });
  page->run->Start();
  return 0;
}
