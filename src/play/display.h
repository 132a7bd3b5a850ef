// What the platform's display offers, one file per platform: display_x11.cpp (Linux: X11 or
// Wayland), display_windows.cpp.
#pragma once

struct SDL_Window;

namespace play {

// Whether a display is there to open a window on at all, before SDL is asked: without one SDL
// would fall back to drivers that draw nowhere.
bool displayConfigured();

// A display that can wait for its vertical blank, so frames go through a renderer with vsync
// rather than straight into the window's surface.
bool displayOffersVsync(SDL_Window* w);

}  // namespace play
