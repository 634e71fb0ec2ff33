/*
 * Reports a failed expectation on stderr, then aborts or returns false, as one process-wide flag
 * decides.
 */
#include "ui/expect.h"

#include <cstdio>
#include <cstdlib>

namespace ui {
namespace {

#ifdef NDEBUG
bool g_misuse_stops = false;
#else
bool g_misuse_stops = true;
#endif

}  // namespace

bool MisuseStops() { return g_misuse_stops; }
void SetMisuseStops(bool stops) { g_misuse_stops = stops; }

bool ExpectFailed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: expected: %s\n", file, line, what);
  // Must come before abort(), which need not flush open streams.
  std::fflush(stderr);
  if (g_misuse_stops) std::abort();
  return false;
}

}  // namespace ui
