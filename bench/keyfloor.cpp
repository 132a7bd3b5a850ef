// keyfloor: the least an SDL2 program takes from a key to the screen on this machine, for
// scripts/measure-latency.sh to hold the game against in the same run. A still 784 x 572 window
// (SDL's window surface) is filled with the other colour in the frame in which a key press comes.
//
//   keyfloor           polls at the start of each frame of a 60 Hz loop, as a fixed-clock game
//                      does: the least there is the wait for the next frame (0 to 16.7 ms) plus
//                      the present
//   keyfloor --wait    blocks on events and answers at once: the least of any program
#include <SDL.h>

#include <chrono>
#include <string_view>
#include <thread>

#include "sdl_owned.h"

namespace {

constexpr const char* kProgram = "keyfloor";

// Takes every waiting event (waiting for the first with WAIT); false once the window is closed.
bool events(bool wait, bool& keyPressed) {
  SDL_Event e;
  if (wait && !SDL_WaitEvent(&e)) return false;
  for (bool have = wait; have || SDL_PollEvent(&e); have = false) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_KEYDOWN && !e.key.repeat) keyPressed = true;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool wait = argc == 2 && std::string_view(argv[1]) == "--wait";
  if (argc > 1 && !wait) bench::fail(kProgram, "usage: keyfloor [--wait]", 2);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's surface, no renderer
  bench::Sdl sdl(kProgram, SDL_INIT_VIDEO);
  auto window = bench::made(kProgram, "the window",
                            bench::Window(SDL_CreateWindow(kProgram, SDL_WINDOWPOS_UNDEFINED,
                                                           SDL_WINDOWPOS_UNDEFINED, 784, 572, 0)));
  SDL_Surface* pixels = SDL_GetWindowSurface(window.get());  // the window's own
  if (!pixels) bench::fail(kProgram, std::string("no window surface: ") + SDL_GetError());
  const Uint32 colours[] = {SDL_MapRGB(pixels->format, 0, 0, 0),
                            SDL_MapRGB(pixels->format, 255, 255, 255)};
  bool white = false;
  SDL_FillRect(pixels, nullptr, colours[white]);
  SDL_UpdateWindowSurface(window.get());

  const auto period = std::chrono::microseconds(16667);
  auto due = std::chrono::steady_clock::now();
  for (bool keyPressed = false; events(wait, keyPressed); keyPressed = false) {
    if (keyPressed) {
      white = !white;
      SDL_FillRect(pixels, nullptr, colours[white]);
      SDL_UpdateWindowSurface(window.get());
    }
    if (!wait) std::this_thread::sleep_until(due += period);
  }
}
