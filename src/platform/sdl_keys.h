// SDL's keys as the game's virtual-key numbers (session/keys.h).
#pragma once

#include <utility>
#include <vector>

namespace settings {
struct Settings;
}

namespace platform {

// The virtual-key number of an SDL key (SDL_Keycode and SDL_Scancode, passed as ints so that
// this header stays free of SDL). A key with no number of its own gets a fixed one above 255.
int virtualKey(int sdlKeycode, int sdlScancode);

}  // namespace platform

namespace platform {

// The keys the player chose for the game's actions. A chosen key gives its action's own key
// (an arrow or Z), which is what the game gets and a replay records; an arrow or Z that is no
// longer chosen is a key like any other, with a number of its own above 255.
class KeyMap {
 public:
  KeyMap();  // the game's own keys
  explicit KeyMap(const settings::Settings& s);
  // The number the game gets for an SDL key (as virtualKey takes it).
  int gameKey(int sdlKeycode, int sdlScancode) const;

 private:
  std::vector<std::pair<int, int>> chosen_;  // SDL key, the game's key
};

}  // namespace platform
