// The window's pixels kept by the platform itself, where that shows a frame more cheaply than
// SDL's window surface, one file per platform: window_pixels_x11.cpp (shared memory with the X
// server, sent without waiting for its reply), window_pixels_none.cpp (Windows, the browser:
// SDL's window surface serves).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

struct SDL_Window;
struct SDL_Rect;

namespace play {

// Pixels 0x00RRGGBB, rows `pitch` bytes apart.
struct WindowPixels {
  uint32_t* px = nullptr;
  int pitch = 0;
  int w = 0, h = 0;
};

class PlatformPixels;
struct PlatformPixelsDeleter {
  void operator()(PlatformPixels* p) const;
};
using PlatformPixelsPtr = std::unique_ptr<PlatformPixels, PlatformPixelsDeleter>;

// Null where the platform keeps none, or the display cannot share them with us.
PlatformPixelsPtr openPlatformPixels(SDL_Window* window);
// The pixels as big as the window is now, `w` x `h`; px null when they cannot be had (then
// SDL's window surface must serve from here on).
WindowPixels platformPixels(PlatformPixels& p, int w, int h);
// Shows these areas of the pixels in the window.
void sendPlatformPixels(PlatformPixels& p, std::span<const SDL_Rect> areas);

}  // namespace play
