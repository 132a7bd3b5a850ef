// The display on Linux: X11 or Wayland.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>

#include "common/printable.h"
#include "platform/display.h"

namespace platform {

namespace {

char lostDisplayLine[256];  // made before the loss: the handler only writes it out

int onLostDisplay(Display*) {
  std::fputs(lostDisplayLine, stderr);
  std::fflush(stderr);
  std::_Exit(1);  // Xlib may not be used again, nor SDL, which holds it
}

}  // namespace

bool displayConfigured() {
  return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
}

// Wayland, or an X server backed by a GPU (it offers DRI3 or DRI2). Xvfb offers neither, and a
// software OpenGL renderer there costs several times the CPU and memory of the window's
// shared-memory surface.
bool displayOffersVsync(SDL_Window* w) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info)) return false;
  if (info.subsystem == SDL_SYSWM_WAYLAND) return true;
  if (info.subsystem != SDL_SYSWM_X11) return false;
  int opcode = 0, event = 0, error = 0;
  return XQueryExtension(info.info.x11.display, "DRI3", &opcode, &event, &error) ||
         XQueryExtension(info.info.x11.display, "DRI2", &opcode, &event, &error);
}

std::string xDisplayToOpen() {
  const char* display = SDL_getenv("DISPLAY");
  if (!display || !*display || SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("SDL_VIDEODRIVER"))
    return {};
  return display;
}

// The game takes no text input, so X's table of compose sequences, which SDL's input method
// loads (0.4 MB for a UTF-8 locale), would never be used. A table the player names is kept.
void beforeOpeningDisplay() {
  setenv("XCOMPOSEFILE", "/dev/null", 0);
}

void exitOnLostDisplay(const std::string& display) {
  std::snprintf(lostDisplayLine, sizeof lostDisplayLine,
                "munyope: lost the display %s: its X server closed the connection\n",
                common::printable(display).c_str());
  XSetIOErrorHandler(onLostDisplay);
}

}  // namespace platform
