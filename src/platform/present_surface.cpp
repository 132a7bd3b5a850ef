// Frames through SDL's window surface: the presenter that serves everywhere.
#include <SDL.h>

#include <vector>

#include "platform/presenter.h"

namespace platform {

namespace {

class SurfacePresenter final : public Presenter {
 public:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

  bool present(const draw::Frame& frame, std::span<const draw::Rect> changed, bool whole) override {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen) return true;  // nothing to draw into now; the next frame tries again
    const draw::FramePlace place = draw::fitFrame(screen->w, screen->h);
    // The frame somewhere else (fullscreen switched): nothing of it is where it was.
    if (place.scale != place_.scale || place.x != place_.x || place.y != place_.y) whole = true;
    place_ = place;
    const SDL_PixelFormat* f = screen->format;
    const bool xrgb =
        f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
    if (xrgb && place.x >= 0 && place.y >= 0) {
      SDL_LockSurface(screen);
      scaleInto({static_cast<uint32_t*>(screen->pixels), screen->pitch, screen->w, screen->h},
                place, frame, changed, whole, sent_);
      SDL_UnlockSurface(screen);
    } else {
      blitScaled(screen, frame, changed, whole);
    }
    areas_.clear();
    for (const WindowArea& a : sent_) areas_.push_back({a.x, a.y, a.w, a.h});
    SDL_UpdateWindowSurfaceRects(window_, areas_.data(), static_cast<int>(areas_.size()));
    return true;
  }

 private:
  // A surface of another pixel format, or one smaller than the frame: SDL converts and clips
  // as it scales.
  void blitScaled(SDL_Surface* screen, const draw::Frame& frame,
                  std::span<const draw::Rect> changed, bool whole) {
    using draw::Frame;
    if (whole) {
      SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
      changed = std::span<const draw::Rect>(&draw::kFrameRect, 1);
    }
    const int s = place_.scale;
    sent_.clear();
    if (whole) sent_.push_back({0, 0, screen->w, screen->h});
    SDL_Surface* src =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.px.data()), Frame::W,
                                           Frame::H, 32, Frame::W * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!src) return;
    for (const draw::Rect& r : changed) {
      SDL_Rect from{r.x, r.y, r.w, r.h};
      SDL_Rect to{place_.x + r.x * s, place_.y + r.y * s, r.w * s, r.h * s};  // clipped by SDL
      SDL_BlitScaled(src, &from, screen, &to);
      if (!whole) sent_.push_back({to.x, to.y, to.w, to.h});
    }
    SDL_FreeSurface(src);
  }

  SDL_Window* window_;
  std::vector<WindowArea> sent_;
  std::vector<SDL_Rect> areas_;  // kept for its storage
};

}  // namespace

std::unique_ptr<Presenter> openSurfacePresenter(SDL_Window* window) {
  return std::make_unique<SurfacePresenter>(window);
}

}  // namespace platform
