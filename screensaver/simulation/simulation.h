// The elevator simulation as a whole: include this to drive it.
//
// A window drives it like this: InitSimulation with the scene geometry when
// the window is built; at the show, seed one Pcg32Random, ResetSimulation,
// then FormShowTail (start the arrivals timer only if it returned normally);
// Timer1Timer on every arrivals tick and ElvTimerTimer on every car tick.
// After each of them, copy the state's flags, bounds and texts to the widgets.
#pragma once

#include "screensaver/simulation/arrivals.h"
#include "screensaver/simulation/calls.h"
#include "screensaver/simulation/car_panel.h"
#include "screensaver/simulation/car_tick.h"
#include "screensaver/simulation/clock_rule.h"
#include "screensaver/simulation/events.h"
#include "screensaver/simulation/geometry_input.h"
#include "screensaver/simulation/headless_run.h"
#include "screensaver/simulation/invariants.h"
#include "screensaver/simulation/picture_loader.h"
#include "screensaver/simulation/quiet_ticks.h"
#include "screensaver/simulation/random_source.h"
#include "screensaver/simulation/reset.h"
#include "screensaver/simulation/state.h"
