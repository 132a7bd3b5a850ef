// What the platform's display offers, one file per platform: display_x11.cpp (Linux: X11 or
// Wayland), display_windows.cpp, display_browser.cpp (the web page).
#pragma once

#include <string>

struct SDL_Window;

namespace platform {

// Whether a display is there to open a window on at all, before SDL is asked: without one SDL
// would fall back to drivers that draw nowhere.
bool displayConfigured();

// What to say when there is no display to open the window on, and what to do instead.
std::string noDisplayMessage();

// A display that can wait for its vertical blank, so frames go through a renderer with vsync
// rather than straight into the window's surface.
bool displayOffersVsync(SDL_Window* w);

// Whether the display can show the window fullscreen. On X that takes a window manager that
// does fullscreen: without one SDL would take the window for the screen's size while it stays
// as it was, and draw the frame where the window cannot show it.
bool displayCanFillScreen(SDL_Window* w);

// Where a page around the program shows it fullscreen itself, asks the page to switch and
// returns true: in the browser the page fills the screen with its game area (the canvas and its
// touch controls) and scales the frame, and only the page knows whether it is fullscreen (the
// browser's Esc leaves without a word to the program). False where the program switches its own
// window.
bool pageSwitchesFullscreen();

// Whether the system's message box breaks a long line itself (Windows, the browser's alert):
// where it does not (SDL's own box on X), the program breaks the text between words.
bool messageBoxWrapsText();

// The X display that SDL will open, for SDL to use alone and for messages to name: DISPLAY,
// when neither Wayland (WAYLAND_DISPLAY) nor a driver asked for by name (SDL_VIDEODRIVER) is
// in play. Empty where there is no such choice.
std::string xDisplayToOpen();

// Called before SDL opens the display: leaves out what the game never uses.
void beforeOpeningDisplay();

// Called once that display is open: from then on, losing its X server (it died, or closed the
// connection) ends the program with one line of its own naming the display, and exit status 1,
// instead of Xlib's message. A recording is safe on disk already: it is written line by line.
void exitOnLostDisplay(const std::string& display);

}  // namespace platform
