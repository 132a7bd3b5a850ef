/*
 * Turns SDL keys into the game's virtual-key numbers. virtualKey gives letters, digits, F1 to F12,
 * keypad and named keys fixed numbers, and every other key 256 plus its scancode's low nine bits.
 * KeyMap pairs each key the player chose with its action's game key; gameKey looks there first,
 * then falls back to virtualKey.
 */
#include "platform/sdl_keys.h"

#include <SDL_keycode.h>

#include "forms/keys.h"
#include "settings/settings.h"

namespace platform {

using namespace forms;  // the key table

int virtualKey(int key, int scancode) {
  // Letters map to their uppercase ASCII codes: SDLK_c, two past SDLK_a, gives 67.
  if (key >= SDLK_a && key <= SDLK_z) return 65 + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return 48 + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return kF1 + (key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_LEFT:
      return kLeft;
    case SDLK_UP:
      return kUp;
    case SDLK_RIGHT:
      return kRight;
    case SDLK_DOWN:
      return kDown;
    case SDLK_SPACE:
      return kSpace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kReturn;
    case SDLK_ESCAPE:
      return kEscape;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return kShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return kControl;
    case SDLK_LALT:
    case SDLK_RALT:
      return kAlt;
    case SDLK_BACKSPACE:
      return kBackspace;
    case SDLK_TAB:
      return kTab;
    case SDLK_PAUSE:
      return kPause;
    case SDLK_CAPSLOCK:
      return 20;
    case SDLK_PAGEUP:
      return 33;
    case SDLK_PAGEDOWN:
      return 34;
    case SDLK_END:
      return 35;
    case SDLK_HOME:
      return 36;
    case SDLK_INSERT:
      return 45;
    case SDLK_DELETE:
      return 46;
    case SDLK_KP_0:
      return 96;
    default:
      // The mask keeps scancodes 0 to 511, so these numbers fall within 256 to 767.
      return 256 + (scancode & 0x1FF);
  }
}

}  // namespace platform

namespace platform {

KeyMap::KeyMap() : KeyMap(settings::defaults()) {}

KeyMap::KeyMap(const settings::Settings& s) {
  for (int a = 0; a < settings::kActions; ++a)
    for (const int key : s.keys[static_cast<size_t>(a)])
      chosen_.emplace_back(key, settings::gameKey(a));
}

int KeyMap::gameKey(int key, int scancode) const {
  // Chosen keys are checked first; a key chosen for two actions gives the earlier action's key.
  for (const auto& [sdl, game] : chosen_)
    if (sdl == key) return game;
  const int code = virtualKey(key, scancode);
  // An unchosen key that would read as an action's own key is moved above 255, so it no longer
  // acts.
  for (int a = 0; a < settings::kActions; ++a)
    if (code == settings::gameKey(a)) return 256 + (scancode & 0x1FF);
  return code;
}

}  // namespace platform
