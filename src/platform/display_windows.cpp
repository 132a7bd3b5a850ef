// The display on Windows: the desktop is always there. Frames go into the window's own surface
// (a GDI blit): the desktop compositor, always on since Windows 8, shows every window's pixels
// at the vertical blank without tearing, so a Direct3D renderer would add nothing but a GPU
// context. MUNYOPE_PRESENT=vsync still asks for the renderer.
#include "platform/display.h"

namespace platform {

bool displayConfigured() {
  return true;
}

std::string noDisplayMessage() {
  return "no display to open the window on; use --headless --replay FILE";
}

// The program switches its own window.
bool pageSwitchesFullscreen() {
  return false;
}

bool displayOffersVsync(SDL_Window*) {
  return false;
}

// MessageBox breaks the text to the screen's width itself.
bool messageBoxWrapsText() {
  return true;
}

}  // namespace platform
