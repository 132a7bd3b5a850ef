#include "platform/key_filter.h"

#include <SDL.h>

namespace platform {

bool KeyFilter::echoed(const SDL_KeyboardEvent& key) {
  const auto at = static_cast<size_t>(key.keysym.scancode);
  if (key.type == SDL_KEYUP) {
    if (key.keysym.sym == SDLK_LALT || key.keysym.sym == SDLK_RALT) altUpAt_ = key.timestamp;
    return false;
  }
  if (at >= pressedAt_.size()) return false;
  // No keyboard repeats a key this soon after pressing it: this is the display telling again
  // what it told before, as X does when the focus moves (a fullscreen switch moves it).
  if (key.repeat) return key.timestamp - pressedAt_[at] < kRepeatsNoSoonerMs;
  pressedAt_[at] = key.timestamp;
  return false;
}

bool KeyFilter::fullscreenChord(const SDL_KeyboardEvent& key) const {
  // When the focus moves the display may tell Alt's release before the Return pressed with it.
  const bool alt =
      (key.keysym.mod & KMOD_ALT) || (altUpAt_ != 0 && key.timestamp - altUpAt_ <= kChordSlackMs);
  const bool chord = key.keysym.sym == SDLK_F11 ||
                     ((key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && alt);
  return chord && key.type == SDL_KEYDOWN;
}

}  // namespace platform
