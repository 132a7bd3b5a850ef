// Where there is no X display (Windows, the browser): nothing to name, leave out or watch.
#include "platform/display.h"

namespace platform {

std::string xDisplayToOpen() {
  return {};
}

void beforeOpeningDisplay() {}

void exitOnLostDisplay(const std::string&) {}

}  // namespace platform
