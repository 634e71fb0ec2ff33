// The elevator simulation as a whole: include this to drive it.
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
#include "screensaver/simulation/random_source.h"
#include "screensaver/simulation/reset.h"
#include "screensaver/simulation/state.h"
