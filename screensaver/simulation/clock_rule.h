// The clock's choice between the busy scene (1) and the quiet scene (2), and
// the two handlers that act on it: the show handler's tail and the arrivals
// tick. The caller reads the clock; the text is the local time in the user's
// long time format, as bytes of the ANSI code page.
#pragma once
#include <string_view>

#include "screensaver/simulation/picture_loader.h"
#include "screensaver/simulation/random_source.h"
#include "screensaver/simulation/state.h"

namespace tavrel {

// Scene 1 for an even digit, 2 for an odd one. The digit is the 5th byte of an
// 8-byte text and the 4th of any other: the last digit of the minutes in the
// usual 24-hour formats. A byte that is not a digit, or a text too short to
// have it, raises ConvertError naming that byte (or nothing).
int SceneFromTimeText(std::string_view time_text);

// The show handler after the reset: BuildingScene takes the clock's scene,
// then its building picture is loaded. Either step may throw; then the caller
// must not start the arrivals timer.
void FormShowTail(Simulation& sim, std::string_view time_text, PictureLoader& pictures);

// One arrivals tick: TimeScene from the clock; when it differs from the scene
// shown, the other building picture is loaded and only then BuildingScene
// follows; then one arrivals wave. An error (clock text, building picture or
// person picture) ends the tick where it happens and propagates: a failed
// clock or building load runs no wave.
void Timer1Timer(Simulation& sim, std::string_view time_text, RandomSource& random,
                 PictureLoader& pictures);

}  // namespace tavrel
