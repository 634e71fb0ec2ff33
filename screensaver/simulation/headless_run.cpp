/*
 * Prepares a run without a window and derives its clock text from the tick count, ten ticks to the
 * second. The constructor leaves the car at its initial place; Start does the random reset.
 */
#include "screensaver/simulation/headless_run.h"

namespace tavrel {

// A passed loader is not owned and must outlive the run.
HeadlessRun::HeadlessRun(const SimulationGeometry& geometry, uint64_t seed, int scene, PictureLoader* pictures)
    : random_(seed), pictures_(pictures != nullptr ? pictures : &no_pictures_), scene_(scene) {
  InitSimulation(sim, geometry);
}

const char* HeadlessRun::TimeText() {
  uint64_t seconds = ticks_ / 10;
  // The minute stays 00, so SceneFromTimeText reads the 0 in "12:00:SS" and picks scene 1; the
  // next line's 12:01 gives scene 2.
  if (scene_ == 1) seconds = 12 * 3600 + seconds % 60;
  if (scene_ == 2) seconds = 12 * 3600 + 60 + seconds % 60;
  const unsigned h = static_cast<unsigned>(seconds / 3600 % 24);
  const unsigned m = static_cast<unsigned>(seconds / 60 % 60);
  const unsigned s = static_cast<unsigned>(seconds % 60);
  // Written by hand: the day benchmark reads the clock 28,800 times.
  char* out = time_text_;
  // No leading zero: "9:05:00" has 7 bytes, which makes SceneFromTimeText look at index 3, the 5.
  if (h >= 10) *out++ = static_cast<char>('0' + h / 10);
  *out++ = static_cast<char>('0' + h % 10);
  *out++ = ':';
  *out++ = static_cast<char>('0' + m / 10);
  *out++ = static_cast<char>('0' + m % 10);
  *out++ = ':';
  *out++ = static_cast<char>('0' + s / 10);
  *out++ = static_cast<char>('0' + s % 10);
  *out = '\0';
  return time_text_;
}

}  // namespace tavrel
