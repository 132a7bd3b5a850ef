// The page's floor: a bare SDL2 program in a page of its own, kept by a service worker of its
// own, so that scripts/page-first-frame.sh can hold the game's first frame against the least
// any SDL2 page shows one in, in the same run on the same browser.
//
// Its window is the game's 392 x 286 canvas; each frame it fills the window's surface with
// black, a 392 x 273 blue block over it (any colour but black counts as a frame drawn), and
// presents it: a frame at its simplest (no fonts, no pictures, no settings, no asyncify).
#include <SDL.h>
#include <emscripten.h>

namespace {

SDL_Window* window = nullptr;

void frame() {
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  if (!screen) return;
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  SDL_Rect field{0, 0, 392, 273};
  SDL_FillRect(screen, &field, SDL_MapRGB(screen->format, 0, 0, 128));
  SDL_UpdateWindowSurface(window);
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    SDL_Log("webfloor: %s", SDL_GetError());
    return 1;
  }
  window =
      SDL_CreateWindow("webfloor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 392, 286, 0);
  if (!window) {
    SDL_Log("webfloor: %s", SDL_GetError());
    return 1;
  }
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}
