// The layer shell's generated client header, readable as C++: one of its
// requests names an argument `namespace`, a keyword here.
#pragma once
#define namespace layer_namespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
