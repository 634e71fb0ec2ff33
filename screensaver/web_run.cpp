#include "screensaver/web_run.h"

#include "ui/picture/picture_error.h"

namespace tavrel {

WebRun::WebRun(ui::Platform& platform, std::optional<uint64_t> seed, std::string picture_folder, Language language,
               ErrorSink tell)
    : platform_(platform), language_(language), tell_(std::move(tell)) {
  options_.seed = seed;
  options_.data_folder = std::move(picture_folder);
  options_.window = SceneWindow::kFullScreen;
  options_.input_ends_it = false;  // a page is not ended by a key
  // Laid out at the page's DPI whatever it cuts, as on Windows (and as the
  // headless tools draw it): a page is as big as its window, and the ratio
  // of device to CSS pixels is a DPI the scene must keep, not lower.
  options_.spare_quiet_wakes = true;
  options_.pictures.building_failure_goes_on = true;
  options_.pictures.loaded = [this](const std::string& file) { told_.Loaded(file); };
  // Nobody sees a box in a page: errors are told, the scene goes on.
  errors_.handler = tell_;
  errors_.fatal = tell_;
  errors_.describe = [this](const std::exception& e) { return Describe(e, language_); };
  errors_.worth_telling = [this](const std::exception& e) {
    const auto* picture = dynamic_cast<const ui::PictureError*>(&e);
    return !picture || picture->file().empty() || told_.FirstTime(picture->file(), Describe(e, language_));
  };
}

void WebRun::Start() {
  app_.reset();  // its window, the canvas, goes first
  app_ = std::make_unique<ui::Application>(platform_);
  try {
    StartScene(*app_, options_, errors_);
    app_->Run();  // shows the scene; the browser runs the loop
  } catch (const std::exception& e) {
    tell_(Describe(e, language_));
  }
}

}  // namespace tavrel
