// The scene in a web page: the Linux program's choices for a page (errors
// told to the console in its words, each picture's failure once, a building
// picture that fails leaving the scene going, the quiet ticks' wakes spared),
// laid out for the page as for a screen, on a loop that does not block. The page's
// size is the screen; when it changes the scene starts afresh for it.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "screensaver/linux_messages.h"
#include "screensaver/run.h"
#include "screensaver/told_failures.h"
#include "ui/app/application.h"

namespace tavrel {

class WebRun {
 public:
  // `tell` writes one line to the console; `picture_folder` holds the six pictures.
  WebRun(ui::Platform& platform, std::optional<uint64_t> seed, std::string picture_folder, Language language,
         ErrorSink tell);
  WebRun(const WebRun&) = delete;
  WebRun& operator=(const WebRun&) = delete;

  // A scene for the page as it is now, in place of the one before.
  void Start();

 private:
  ui::Platform& platform_;
  SceneOptions options_;
  Language language_;
  ErrorSink tell_;
  ToldFailures told_;
  ErrorSinks errors_;
  std::unique_ptr<ui::Application> app_;
};

}  // namespace tavrel
