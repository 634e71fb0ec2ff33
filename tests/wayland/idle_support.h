// What the tests of `tavrel --idle` share on every compositor: knowing that the
// process waits (its quit signals caught, asleep in poll), and its end by
// SIGTERM within 200 ms.
#pragma once
#include <gtest/gtest.h>

#include "tests/display/process.h"

namespace e2e {

// Waits up to 20 s until the process catches SIGTERM and sleeps in poll().
::testing::AssertionResult WaitsForIdle(Process& tavrel);

// SIGTERM ends it within 200 ms, by the signal.
::testing::AssertionResult EndsBySigtermWithin200ms(Process& tavrel);

// The process's resident memory now (VmRSS), in kB; 0 when it is gone.
long ResidentKb(pid_t pid);

}  // namespace e2e
