// A run without a window: the show, then the two timers' handlers in the
// order a real run delivers them (an arrivals wave after every 30th car
// tick), on a simulated clock. Used by tavrel-sim, the soak tests and the
// benchmarks.
#pragma once
#include <cstdint>
#include <exception>

#include "screensaver/simulation/arrivals.h"
#include "screensaver/simulation/car_tick.h"
#include "screensaver/simulation/clock_rule.h"
#include "screensaver/simulation/reset.h"

namespace tavrel {

// Accepts every load; no pictures are shown.
class NoPictures final : public PictureLoader {
 public:
  void LoadPersonPicture(int, int, int) override {}
  void LoadBuildingPicture(int) override {}
};

inline constexpr int kTicksPerWave = 30;  // 3000 ms arrivals timer over the 100 ms car timer

class HeadlessRun {
 public:
  // scene 1 or 2 holds the clock at a minute of that parity; 0 lets the clock
  // run from midnight, so the scenes alternate every minute.
  HeadlessRun(const SimulationGeometry& geometry, uint64_t seed, int scene, PictureLoader* pictures = nullptr);

  // Reset and the show handler's tail; `after` sees the state after each.
  // As under the window's error guard, a failed show leaves the arrivals
  // timer stopped.
  template <typename After>
  void Start(After after) {
    ResetSimulation(sim, random_);
    after(sim);
    try {
      FormShowTail(sim, TimeText(), *pictures_);
      arrivals_running_ = true;
    } catch (const std::exception&) {
      ++failed_handlers_;
    }
    after(sim);
  }

  // `ticks` car ticks, each followed, every 30th, by an arrivals wave.
  template <typename After>
  void Advance(uint64_t ticks, After after) {
    for (uint64_t i = 0; i < ticks; ++i) {
      ++ticks_;  // numbered from 1, so a handler sees the number of its own tick
      ElvTimerTimer(sim);
      after(sim);
      if (arrivals_running_ && ticks_ % kTicksPerWave == 0) {
        ++waves_;
        try {
          Timer1Timer(sim, TimeText(), random_, *pictures_);
        } catch (const std::exception&) {
          ++failed_handlers_;  // the guard reports it; the next tick goes on
        }
        after(sim);
      }
    }
  }

  uint64_t ticks() const { return ticks_; }
  uint64_t waves() const { return waves_; }
  uint64_t failed_handlers() const { return failed_handlers_; }
  // The clock's local time as the scene would read it, "H:MM:SS".
  const char* TimeText();

  Simulation sim;

 private:
  Pcg32Random random_;
  NoPictures no_pictures_;
  PictureLoader* pictures_;
  int scene_;
  uint64_t ticks_ = 0;
  uint64_t waves_ = 0;
  uint64_t failed_handlers_ = 0;
  bool arrivals_running_ = false;
  char time_text_[16] = {};
};

}  // namespace tavrel
