// What the display tells of the keyboard that is not a key for the game: presses it tells
// again, and the run time's own fullscreen keys.
#pragma once

#include <array>
#include <cstdint>

struct SDL_KeyboardEvent;

namespace platform {

class KeyFilter {
 public:
  // A key event that only repeats what the display told already: dropped. Every key event
  // passes here, in order.
  bool echoed(const SDL_KeyboardEvent& key);
  // F11 or Alt+Enter pressed (held and repeating too): the run time's fullscreen switch. Alt
  // counts when held, or let go a moment before.
  bool fullscreenChord(const SDL_KeyboardEvent& key) const;

 private:
  // SDL's milliseconds: when each key (by scancode) was last pressed, and Alt last let go.
  static constexpr uint32_t kRepeatsNoSoonerMs = 100;  // Windows' shortest repeat delay is 250
  static constexpr uint32_t kChordSlackMs = 50;
  std::array<uint32_t, 512> pressedAt_{};
  uint32_t altUpAt_ = 0;
};

}  // namespace platform
