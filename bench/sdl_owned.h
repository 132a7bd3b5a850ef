// SDL for the bare yardsticks (floor, keyfloor): its objects as owners, and SDL itself held from
// the first window to the end of main, after everything made with it is gone.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "command_line.h"

namespace bench {

template <auto Free>
struct FreedBy {
  template <class T>
  void operator()(T* p) const {
    Free(p);
  }
};
using Window = std::unique_ptr<SDL_Window, FreedBy<SDL_DestroyWindow>>;
using Renderer = std::unique_ptr<SDL_Renderer, FreedBy<SDL_DestroyRenderer>>;
using Texture = std::unique_ptr<SDL_Texture, FreedBy<SDL_DestroyTexture>>;
using Surface = std::unique_ptr<SDL_Surface, FreedBy<SDL_FreeSurface>>;

// Stops the program with SDL's own words when SDL could not make what it was asked for.
template <class T>
T made(const char* program, const char* what, T p) {
  if (!p) fail(program, std::string("cannot make ") + what + ": " + SDL_GetError());
  return p;
}

class Sdl {
 public:
  Sdl(const char* program, Uint32 systems) {
    if (SDL_Init(systems) != 0) fail(program, std::string("cannot start SDL: ") + SDL_GetError());
  }
  ~Sdl() { SDL_Quit(); }
  Sdl(const Sdl&) = delete;
  Sdl& operator=(const Sdl&) = delete;
};

}  // namespace bench
