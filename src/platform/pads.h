// The gamepads plugged in, followed as they come and go, and read as the keys they hold. A pad
// is welcome but never needed: where SDL's game controllers cannot start there are none.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/sdl_ptr.h"

union SDL_Event;

namespace platform {

class Pads {
 public:
  // Starts SDL's game controllers once its video runs: the pads plugged in now arrive as events.
  static void start();
  // True for an event of a pad (plugged in, pulled out, a button, the stick): what the pads
  // hold may have changed.
  bool take(const SDL_Event& e);
  bool any() const { return !pads_.empty(); }
  // The buttons that fire (SDL_GameControllerButton); the south one (A, cross) unless chosen.
  void setFire(std::vector<int> buttons) { fire_ = std::move(buttons); }
  // The keys all pads hold together (PadKey bits). With anyButtonFires (the title card) every
  // other button counts as Z too.
  uint8_t held(bool anyButtonFires) const;

 private:
  void added(int deviceIndex);
  void removed(int instanceId);

  std::vector<SdlPtr<SDL_GameController>> pads_;
  std::vector<int> fire_{0};  // SDL_CONTROLLER_BUTTON_A
};

}  // namespace platform
