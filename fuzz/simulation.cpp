// The simulation's handlers on any screen: the geometry of a screen from
// 1 x 1 to 16384 x 16384 at 24 to 960 DPI, every random draw, clock text and
// picture failure taken from the input, the handlers run in the order a
// window delivers them, and after each one the state keeps every promise.
// The clock rule is checked on every clock text on the way.
#include <cctype>
#include <stdexcept>

#include "fuzz/fuzz_input.h"
#include "screensaver/scene/geometry.h"
#include "screensaver/simulation/convert.h"
#include "screensaver/simulation/simulation.h"

namespace {

using tavrel_fuzz::FuzzInput;
using tavrel_fuzz::Require;

// Draws come from the input; once it is used up they count upwards, so a
// destination drawn "again until it differs" always ends.
class InputRandom final : public tavrel::RandomSource {
 public:
  explicit InputRandom(FuzzInput& in) : in_(in) {}
  int32_t Random(int32_t n) override {
    Require(n >= 1, "a draw has at least one outcome");
    const uint32_t raw = in_.empty() ? counter_++ : in_.Byte();
    const int32_t draw = static_cast<int32_t>(raw % static_cast<uint32_t>(n));
    return draw;
  }

 private:
  FuzzInput& in_;
  uint32_t counter_ = 0;
};

// A load fails when the input says so, as a missing or damaged file would.
class InputPictures final : public tavrel::PictureLoader {
 public:
  explicit InputPictures(FuzzInput& in) : in_(in) {}
  void LoadPersonPicture(int floor, int slot, int look) override {
    Require(floor >= 0 && floor < tavrel::kFloors && slot >= 0 && slot < tavrel::kSlotsPerFloor,
            "a person picture for a slot that exists");
    Require(look >= 0 && look <= 3, "person picture number 0..3");
    MaybeFail();
  }
  void LoadBuildingPicture(int scene) override {
    Require(scene == 1 || scene == 2, "a building picture for scene 1 or 2");
    MaybeFail();
  }

 private:
  void MaybeFail() {
    if ((in_.Byte() & 7) == 7) throw std::runtime_error("picture failed");
  }
  FuzzInput& in_;
};

// A clock text: a well-formed 24-hour time most of the time, any bytes otherwise.
std::string TimeText(FuzzInput& in) {
  const uint8_t kind = in.Byte();
  if (kind & 1) {
    std::string text = in.Text(12);
    std::erase(text, '\0');  // the clock's text is a C string
    return text;
  }
  const unsigned h = in.Byte() % 24, m = in.Byte() % 60, s = in.Byte() % 60;
  char text[16];
  std::snprintf(text, sizeof text, kind & 2 ? "%02u:%02u:%02u" : "%u:%02u:%02u", h, m, s);
  return text;
}

// The rule: the 5th byte of an 8-byte text, the 4th of any other; even is scene 1.
void CheckClockRule(const std::string& text) {
  const size_t index = text.size() == 8 ? 4 : 3;
  const bool digit = index < text.size() && std::isdigit(static_cast<unsigned char>(text[index]));
  try {
    const int scene = tavrel::SceneFromTimeText(text);
    Require(digit, "only a digit chooses a scene", text);
    Require(scene == ((text[index] - '0') % 2 == 0 ? 1 : 2), "even digit scene 1, odd scene 2", text);
  } catch (const tavrel::ConvertError& e) {
    Require(!digit, "a digit never fails", text);
    const std::string named = index < text.size() ? text.substr(index, 1) : std::string();
    Require(e.what() == "'" + named + "' は整数ではありません", "the clock error names its byte", e.what());
  }
}

void RequireSound(const tavrel::Simulation& sim, const char* after) {
  const std::vector<std::string> broken = tavrel::CheckInvariants(sim);
  Require(broken.empty(), after, broken.empty() ? std::string() : broken.front());
}

constexpr int kMaxTicks = 3000;  // per input: five minutes of the scene, ten floors' trips

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  tavrel::Screen screen;
  screen.width = static_cast<int32_t>(in.InRange(1, 16384));
  screen.height = static_cast<int32_t>(in.InRange(1, 16384));
  screen.dpi = static_cast<int32_t>(in.InRange(24, 960));
  // LblElvManin sizes itself to its text; a font at 960 DPI is large.
  const tavrel::Size manin{static_cast<int32_t>(in.InRange(1, 400)), static_cast<int32_t>(in.InRange(1, 200))};
  const tavrel::SceneGeometry scene = tavrel::ComputeSceneGeometry(screen, manin);
  // On every screen the car moves, and each floor lies above the one below it.
  Require(scene.simulation.ElvSpeed >= 1, "the car moves at least a pixel a tick");
  for (int f = 1; f < tavrel::kFloors; ++f) {
    Require(scene.simulation.FloorY[f] < scene.simulation.FloorY[f - 1], "floor lines rise floor by floor");
  }

  InputRandom random(in);
  InputPictures pictures(in);
  tavrel::Simulation sim;
  tavrel::InitSimulation(sim, scene.simulation);
  tavrel::ResetSimulation(sim, random);
  RequireSound(sim, "sound after the reset");

  // The show: the arrivals timer starts only when the show's tail returned.
  bool arrivals = false;
  try {
    const std::string time = TimeText(in);
    CheckClockRule(time);
    tavrel::FormShowTail(sim, time, pictures);
    arrivals = true;
  } catch (const std::exception&) {
  }
  RequireSound(sim, "sound after the show");

  int ticks = 0;
  while (!in.empty() && ticks < kMaxTicks) {
    const uint8_t op = in.Byte();
    if (op % 4 == 0) {
      if (!arrivals) continue;
      try {
        const std::string time = TimeText(in);
        CheckClockRule(time);
        tavrel::Timer1Timer(sim, time, random, pictures);
      } catch (const std::exception&) {
      }
      RequireSound(sim, "sound after an arrivals tick");
    } else {
      for (int n = 1 + in.Byte(); n > 0 && ticks < kMaxTicks; --n, ++ticks) {
        tavrel::ElvTimerTimer(sim);
        RequireSound(sim, "sound after a car tick");
      }
    }
  }
  return 0;
}
