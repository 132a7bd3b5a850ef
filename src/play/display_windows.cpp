// The display on Windows: the desktop is always there, and its compositor waits for the vertical
// blank, so frames go through SDL's Direct3D renderer with vsync.
#include "play/display.h"

namespace play {

bool displayConfigured() {
  return true;
}

bool displayOffersVsync(SDL_Window*) {
  return true;
}

std::string xDisplayToOpen() {
  return {};
}

void exitOnLostDisplay(const std::string&) {}

}  // namespace play
