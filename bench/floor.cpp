// The floor: a bare SDL2 program doing, at its simplest, what the game does in a window each
// frame, so that scripts/measure-window.sh can hold the game's CPU time and memory against it in
// the same run (the machines are shared and noisy: an absolute time means little).
//
// Each frame of a 60 Hz clock it fills a 392 x 286 frame, blits fifteen colour-keyed 32 x 32
// sprites, two 150 x 150 pictures, a scrolling strip and 25 glyphs, and presents the frame at
// scale 2 through SDL's software renderer onto the window's surface: the cheapest way SDL has on
// a display without a graphics card, such as Xvfb.
//
//   floor [--seconds S]     runs S seconds (default 30), then prints the frames it presented
#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <thread>
#include <vector>

#include "sdl_owned.h"

namespace {

constexpr const char* kProgram = "floor";
constexpr int kWidth = 392, kHeight = 286, kScale = 2, kHz = 60;
constexpr Uint32 kKey = 0xFF00FF;  // magenta: left out by every colour-keyed blit

bench::Surface surface(int w, int h) {
  return bench::made(
      kProgram, "a surface",
      bench::Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)));
}

Uint32* row(SDL_Surface& s, int y) {
  return static_cast<Uint32*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * (s.pitch / 4);
}

// A shaded disc on the key colour, as a sprite is a shape on a transparent ground.
bench::Surface disc(int size, Uint32 colour) {
  auto s = surface(size, size);
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - r, dy = y + 0.5f - r, d2 = dx * dx + dy * dy;
      row(*s, y)[x] = d2 >= r * r ? kKey : d2 < r * r * 0.5f ? colour : (colour >> 1) & 0x7F7F7F;
    }
  SDL_SetColorKey(s.get(), SDL_TRUE, kKey);
  return s;
}

struct Sprite {
  SDL_Surface* picture;
  float x, y, dx, dy;
};

class Scene {
 public:
  Scene()
      : frame_(surface(kWidth, kHeight)), strip_(surface(450, 30)), glyphs_(surface(96 * 8, 8)) {
    for (Uint32 colour : {0x40C0FFu, 0xFF6040u, 0x60FF60u, 0xFFFF40u})
      pictures_.push_back(disc(32, colour));
    pictures_.push_back(disc(150, 0x8080FF));
    pictures_.push_back(disc(150, 0xC06030));
    for (int y = 0; y < 30; ++y)  // an opaque checked ground
      for (int x = 0; x < 450; ++x)
        row(*strip_, y)[x] = (x / 10 + y / 10) % 2 ? 0x305030 : 0x204020;
    uint32_t bits = 12345;  // 96 glyphs of 8 x 8 in one sheet: noise, keyed
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 96 * 8; ++x) {
        bits = bits * 1103515245u + 12345u;
        row(*glyphs_, y)[x] = (bits >> 16) & 1 ? 0xFFFFFF : kKey;
      }
    SDL_SetColorKey(glyphs_.get(), SDL_TRUE, kKey);
    for (int i = 0; i < 15; ++i)
      sprites_.push_back({pictures_[i % 4].get(), float(i * 53 % kWidth),
                          float(i * 37 % (kHeight - 32)), -1.0f - i % 5 * 0.5f,
                          (i % 3 - 1) * 0.5f});
    sprites_.push_back({pictures_[4].get(), 60, 40, -0.25f, 0});
    sprites_.push_back({pictures_[5].get(), 260, 90, -0.5f, 0});
  }

  // One step of the 60 Hz clock: the sprites fly left and wrap round, the ground scrolls.
  void tick() {
    ++ticks_;
    for (Sprite& s : sprites_) {
      s.x += s.dx;
      s.y += s.dy;
      if (s.x < -s.picture->w) s.x += kWidth + s.picture->w;
      if (s.y < 0 || s.y > kHeight - s.picture->h) s.dy = -s.dy;
    }
    stripX_ -= 1.5f;
    if (stripX_ <= kWidth - 450) stripX_ = 0;
  }

  const SDL_Surface& compose() {
    SDL_FillRect(frame_.get(), nullptr, 0x101830);
    for (const Sprite& s : sprites_) blit(s.picture, nullptr, int(s.x), int(s.y));
    blit(strip_.get(), nullptr, int(stripX_), kHeight - 30);
    constexpr std::string_view text = "SCORE 0012340  HI 0500000";
    for (size_t i = 0; i < text.size(); ++i) {
      SDL_Rect glyph{(text[i] - 32 + ticks_ / 60) % 96 * 8, 0, 8, 8};
      blit(glyphs_.get(), &glyph, 4 + int(i) * 8, 4);
    }
    return *frame_;
  }

 private:
  void blit(SDL_Surface* from, SDL_Rect* part, int x, int y) {
    SDL_Rect to{x, y, 0, 0};
    SDL_BlitSurface(from, part, frame_.get(), &to);
  }

  bench::Surface frame_, strip_, glyphs_;
  std::vector<bench::Surface> pictures_;
  std::vector<Sprite> sprites_;
  float stripX_ = 0;
  int ticks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  int seconds = 30;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc)
      seconds = bench::positive(kProgram, "--seconds", argv[++i]);
    else
      bench::fail(kProgram, "usage: floor [--seconds S]", 2);
  }
  // The window's own surface under the software renderer, scaled by nearest neighbours.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  bench::Sdl sdl(kProgram, SDL_INIT_VIDEO);
  Scene scene;  // made after SDL, so freed before it ends
  auto window = bench::made(
      kProgram, "the window",
      bench::Window(SDL_CreateWindow(kProgram, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                     kWidth * kScale, kHeight * kScale, 0)));
  auto renderer = bench::made(kProgram, "the renderer",
                              bench::Renderer(SDL_CreateRenderer(window.get(), -1, 0)));
  SDL_RenderSetLogicalSize(renderer.get(), kWidth, kHeight);
  auto texture =
      bench::made(kProgram, "the texture",
                  bench::Texture(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGB888,
                                                   SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)));

  // A fixed clock as the game's: every step that is due runs (five at most, then it gives up
  // catching up), then one frame is drawn, then the loop sleeps to the next step.
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::nanoseconds(1'000'000'000 / kHz);
  const auto start = Clock::now(), stop = start + std::chrono::seconds(seconds);
  auto due = start;
  int presented = 0;
  for (bool quit = false; !quit && Clock::now() < stop;) {
    for (SDL_Event e; SDL_PollEvent(&e);) quit = quit || e.type == SDL_QUIT;
    const auto now = Clock::now();
    for (int steps = 0; steps < 5 && due <= now; ++steps, due += period) scene.tick();
    if (due <= now) due = now + period;
    const SDL_Surface& frame = scene.compose();
    SDL_UpdateTexture(texture.get(), nullptr, frame.pixels, frame.pitch);
    SDL_RenderClear(renderer.get());
    SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer.get());
    ++presented;
    std::this_thread::sleep_until(due);
  }
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("floor: %d frames in %.1f s, %.1f a second\n", presented, took, presented / took);
}
