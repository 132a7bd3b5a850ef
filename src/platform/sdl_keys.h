// SDL's keys as the game's virtual-key numbers (session/keys.h).
#pragma once

namespace platform {

// The virtual-key number of an SDL key (SDL_Keycode and SDL_Scancode, passed as ints so that
// this header stays free of SDL). A key with no number of its own gets a fixed one above 255.
int virtualKey(int sdlKeycode, int sdlScancode);

}  // namespace platform
