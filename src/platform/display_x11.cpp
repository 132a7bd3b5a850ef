// The display on Linux: X11 or Wayland.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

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

// The window that a property of WINDOW names, if it has one of type WINDOW.
::Window windowIn(Display* d, ::Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  ::Window found = None;
  if (XGetWindowProperty(d, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &left,
                         &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    found = *reinterpret_cast<::Window*>(data);
  if (data) XFree(data);
  return found;
}

bool badWindow = false;
int onBadWindow(Display*, XErrorEvent*) {
  badWindow = true;
  return 0;
}

// A window manager runs: the root names its check window, and that window names itself (a
// manager that has gone leaves the root's name behind, pointing at a window that is no more).
bool windowManagerRuns(Display* d) {
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  const ::Window wm = windowIn(d, DefaultRootWindow(d), check);
  if (wm == None) return false;
  XSync(d, False);
  badWindow = false;
  int (*before)(Display*, XErrorEvent*) = XSetErrorHandler(onBadWindow);
  const ::Window self = windowIn(d, wm, check);
  XSync(d, False);
  XSetErrorHandler(before);
  return !badWindow && self == wm;
}

// The manager says it does fullscreen.
bool managerDoesFullscreen(Display* d) {
  const Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  bool does = false;
  if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTED", False), 0, 4096,
                         False, XA_ATOM, &type, &format, &count, &left, &data) == Success &&
      type == XA_ATOM && format == 32) {
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long k = 0; k < count && !does; ++k) does = atoms[k] == fullscreen;
  }
  if (data) XFree(data);
  return does;
}

}  // namespace

bool displayConfigured() {
  return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
}

std::string noDisplayMessage() {
  return "no display to open the window on (DISPLAY is not set); run it on a desktop, under "
         "Xvfb, or use --headless --replay FILE";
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

// Wayland's compositor always can; an X server only through a window manager that does it.
bool displayCanFillScreen(SDL_Window* w) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* d = info.info.x11.display;
  return windowManagerRuns(d) && managerDoesFullscreen(d);
}

// The program switches its own window.
bool pageSwitchesFullscreen() {
  return false;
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

// SDL draws the box itself on X, a line as given, however long.
bool messageBoxWrapsText() {
  return false;
}

}  // namespace platform
