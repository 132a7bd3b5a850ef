// Windows and the browser keep no window pixels of their own: SDL's window surface serves.
#include "play/window_pixels.h"

namespace play {

class PlatformPixels {};

void PlatformPixelsDeleter::operator()(PlatformPixels* p) const {
  std::default_delete<PlatformPixels>()(p);
}

PlatformPixelsPtr openPlatformPixels(SDL_Window*) {
  return nullptr;
}

WindowPixels platformPixels(PlatformPixels&, int, int) {
  return {};
}

void sendPlatformPixels(PlatformPixels&, std::span<const SDL_Rect>) {}

}  // namespace play
