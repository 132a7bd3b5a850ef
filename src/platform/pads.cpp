/*
 * Keeps an open SDL game controller for each pad plugged in and reads them all as one set of arrow
 * and Z bits. Device events open and drop controllers, and take tells the caller when to read
 * again. held then polls each controller's current buttons and left stick through padKeys and ORs
 * the results, so left on one pad and right on another give both bits.
 */
#include "platform/pads.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input.h"

namespace platform {

void Pads::start() {
  // Pads are followed without the focus too, so that what they hold is known when it returns;
  // the game gets nothing from them while it is paused.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Pads::take(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      added(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      removed(e.cdevice.which);
      return true;  // whatever it held is let go
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      return true;
    default:
      return false;
  }
}

uint8_t Pads::held(bool anyButtonFires) const {
  uint8_t held = 0;
  for (const SdlPtr<SDL_GameController>& c : pads_) {
    SDL_GameController* p = c.get();
    auto button = [p](SDL_GameControllerButton b) {
      return SDL_GameControllerGetButton(p, b) != 0;
    };
    PadReading r;
    r.left = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    r.up = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    r.right = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    r.down = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    // The d-pad buttons are read above and skipped here; every other button counts as fire if it
    // is in fire_, and as another button if not.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
      if (b >= SDL_CONTROLLER_BUTTON_DPAD_UP && b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT) continue;
      const bool fires = std::find(fire_.begin(), fire_.end(), b) != fire_.end();
      (fires ? r.south : r.other) |= button(static_cast<SDL_GameControllerButton>(b));
    }
    r.stickX = SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTX);
    r.stickY = SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTY);
    held |= padKeys(r, anyButtonFires);
  }
  return held;
}

void Pads::added(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A pad already open under the same instance id is not opened again, and a pad that fails to
  // open is left out.
  for (const SdlPtr<SDL_GameController>& c : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == id) return;
  if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) pads_.emplace_back(c);
}

void Pads::removed(int instanceId) {
  std::erase_if(pads_, [instanceId](const SdlPtr<SDL_GameController>& c) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == instanceId;
  });
}

}  // namespace platform
