// The display on Linux: X11 or Wayland.
#include <SDL.h>
#include <SDL_syswm.h>

#include "play/display.h"

namespace play {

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

}  // namespace play
