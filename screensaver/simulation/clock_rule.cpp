#include "screensaver/simulation/clock_rule.h"

#include "screensaver/simulation/arrivals.h"
#include "screensaver/simulation/convert.h"

namespace tavrel {

int SceneFromTimeText(std::string_view time_text) {
  const size_t index = time_text.size() == 8 ? 4 : 3;
  // The run time's conversion of that one byte gives the error its text; no
  // single byte but a digit gets through it.
  const std::string_view digit = index < time_text.size() ? time_text.substr(index, 1) : std::string_view{};
  return StrToInt(digit) % 2 == 0 ? 1 : 2;
}

void FormShowTail(Simulation& sim, std::string_view time_text, PictureLoader& pictures) {
  sim.BuildingScene = SceneFromTimeText(time_text);
  pictures.LoadBuildingPicture(sim.BuildingScene);
}

void Timer1Timer(Simulation& sim, std::string_view time_text, RandomSource& random,
                 PictureLoader& pictures) {
  sim.TimeScene = SceneFromTimeText(time_text);
  if ((sim.TimeScene == 1 && sim.BuildingScene == 2) || (sim.TimeScene == 2 && sim.BuildingScene == 1)) {
    pictures.LoadBuildingPicture(sim.TimeScene);
    sim.BuildingScene = sim.TimeScene;
  }
  GeneratePassengers(sim, random, pictures);
}

}  // namespace tavrel
