// The desktop that every end-to-end test shares, and where screenshots go.
#pragma once
#include "tests/e2e/harness.h"

namespace e2e {
Desktop& TheDesktop();
std::string OutDir();  // out/e2e of this checkout
}  // namespace e2e
