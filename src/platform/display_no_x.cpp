// Where there is no X display (Windows, the browser): nothing to name, leave out or watch, and
// the screen can always be filled.
#include "platform/display.h"

namespace platform {

bool displayCanFillScreen(SDL_Window*) {
  return true;
}

std::string xDisplayToOpen() {
  return {};
}

void beforeOpeningDisplay() {}

void exitOnLostDisplay(const std::string&) {}

}  // namespace platform
