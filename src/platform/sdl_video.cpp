#include "platform/sdl_video.h"

#include <SDL.h>

#include "common/printable.h"
#include "platform/display.h"

namespace platform {

SdlVideo::~SdlVideo() {
  if (started_) SDL_Quit();
}

bool SdlVideo::start(std::string& error) {
  // Present through the window's own surface (shared memory under X11): far cheaper than a
  // software OpenGL renderer, and pixels stay exact.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (!displayConfigured() && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = noDisplayMessage();
    return false;
  }
  // With only an X display named, SDL tries X alone: a server that refuses us is reported as
  // such, rather than SDL trying Wayland and then a driver that draws nowhere.
  const std::string xDisplay = xDisplayToOpen();
  if (!xDisplay.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  beforeOpeningDisplay();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = xDisplay.empty()
                ? std::string("no display to open the window on (") + SDL_GetError() +
                      "); run it on a desktop, or under Xvfb"
                : "cannot open the display " + common::printable(xDisplay) +
                      ": no X server there answers; run it on a desktop, under Xvfb, or use "
                      "--headless --replay FILE";
    return false;
  }
  started_ = true;
  if (!xDisplay.empty()) exitOnLostDisplay(xDisplay);
  // Without a display SDL falls back to drivers that draw nowhere; a window nobody can see is
  // no window at all, unless those drivers were asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = noDisplayMessage();
    return false;
  }
  return true;
}

}  // namespace platform
