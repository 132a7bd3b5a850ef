// The presenters in one table, in the order the display prefers them: the renderer with vsync
// where the display can wait for its vertical blank, the platform's own pixels, SDL's surface.
// MUNYOPE_PRESENT chooses one by hand; each row stands in for the rows above it.
#include <SDL.h>

#include <cstdio>

#include "common/printable.h"
#include "platform/display.h"
#include "platform/presenter.h"

namespace platform {

namespace {

constexpr PresenterWay kWays[] = {
    {"vsync", openRendererPresenter, displayOffersVsync},
    {"x-shared-memory", openPlatformPresenter, nullptr},
    {"sdl-surface", openSurfacePresenter, nullptr},
};

// Names from before each said what it is: "surface" was X's shared memory.
constexpr struct { std::string_view old, name; } kOldNames[] = {{"surface", "x-shared-memory"}};

const PresenterWay* chosenByHand() {
  const char* chosen = SDL_getenv("MUNYOPE_PRESENT");
  if (!chosen) return nullptr;
  std::string error;
  const PresenterWay* way = presenterNamed(chosen, error);
  static bool said = false;
  if (!way && !said) std::fprintf(stderr, "munyope: %s; the display chooses\n", error.c_str());
  if (!way) said = true;
  return way;
}

}  // namespace

const PresenterWay* presenterNamed(std::string_view name, std::string& error) {
  for (const auto& o : kOldNames)
    if (name == o.old) name = o.name;
  std::string names;
  for (const PresenterWay& way : kWays) {
    if (way.name == name) return &way;
    names += (names.empty() ? "" : ", ") + std::string(way.name);
  }
  error = "MUNYOPE_PRESENT=" + common::printable(name) + " is none of " + names;
  return nullptr;
}

std::unique_ptr<Presenter> openPresenter(SDL_Window* window) {
  const PresenterWay* chosen = chosenByHand();
  for (const PresenterWay& way : kWays) {
    if (chosen && &way < chosen) continue;
    if (&way != chosen && way.offered && !way.offered(window)) continue;
    if (auto presenter = way.open(window)) return presenter;
  }
  return openSurfacePresenter(window);  // never reached: SDL's surface always opens
}

}  // namespace platform
