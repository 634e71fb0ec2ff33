// Arrivals: one wave brings newcomers to a random floor, each into the lowest
// free slot, at the back of the floor's queue, with a destination and a lit
// hall call.
#pragma once

#include "screensaver/simulation/picture_loader.h"
#include "screensaver/simulation/random_source.h"
#include "screensaver/simulation/state.h"

namespace tavrel {

// One arrivals wave: draws the floor, then the count (up to ten in the busy
// scene, at most one in the quiet one), then fills the lowest free slots.
// A person picture that fails to load ends the wave; the error propagates.
void GeneratePassengers(Simulation& sim, RandomSource& random, PictureLoader& pictures);

// Puts a newcomer into slot `slot` (0..9) of `floor`; does nothing when the
// slot is occupied. When its picture fails to load the slot is made free
// again, the counts restored, and the error rethrown.
void AddPassenger(Simulation& sim, int floor, int slot, RandomSource& random, PictureLoader& pictures);

}  // namespace tavrel
