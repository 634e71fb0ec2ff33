#include "ui/platform/backend.h"

namespace ui {

namespace {

std::string Names(std::span<const Backend* const> built) {
  std::string names;
  for (const Backend* b : built) names += (names.empty() ? "" : ", ") + std::string(b->name);
  return names.empty() ? "none" : names;
}

std::string WhatOffers(std::span<const Backend* const> built) {
  std::string what;
  for (const Backend* b : built) what += (what.empty() ? "" : " or ") + std::string(b->offered_by);
  return what;
}

}  // namespace

const Backend* ChooseBackend(std::span<const Backend* const> built, const BackendRequest& request,
                             const EnvironmentLookup& env, std::string* error) {
  if (!request.name.empty()) {
    for (const Backend* b : built)
      if (request.name == b->name) {
        if (request.foreign_window && !b->draws_into_foreign_windows) {
          *error = "the " + request.name + " backend cannot draw into another program's window";
          return nullptr;
        }
        return b;
      }
    *error = "no backend '" + request.name + "' in this build (built: " + Names(built) + ")";
    return nullptr;
  }
  if (built.empty()) {
    *error = "this build has no display backend";
    return nullptr;
  }
  bool any_capable = false;
  for (const Backend* b : built) {
    if (request.foreign_window && !b->draws_into_foreign_windows) continue;
    any_capable = true;
    if (b->session_offers(env)) return b;
  }
  if (!any_capable)
    *error = "no backend in this build can draw into another program's window (built: " + Names(built) + ")";
  else
    *error = "no display to draw on: " + WhatOffers(built) + " is not set";
  return nullptr;
}

}  // namespace ui
