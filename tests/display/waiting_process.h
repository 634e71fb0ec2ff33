// A long-running program as a test sees it from outside: that it waits
// (its quit signals caught, asleep in poll()), that SIGTERM ends it within
// 200 ms by the signal, and what it holds in memory.
#pragma once
#include <gtest/gtest.h>
#include <sys/types.h>

#include "tests/display/process.h"

namespace e2e {

// Waits up to 20 s until the process catches SIGTERM and sleeps in poll().
::testing::AssertionResult WaitsForIdle(Process& program);

// SIGTERM ends it within 200 ms, by the signal.
::testing::AssertionResult EndsBySigtermWithin200ms(Process& program);

// The process's resident memory now (VmRSS), in kB; 0 when it is gone.
long ResidentKb(pid_t pid);

}  // namespace e2e
