// Frames through SDL's renderer, with vsync: where the display can wait for its vertical blank.
#include <SDL.h>

#include "platform/presenter.h"
#include "platform/sdl_ptr.h"

namespace platform {

namespace {

class RendererPresenter final : public Presenter {
 public:
  RendererPresenter(SdlPtr<SDL_Renderer> renderer, SdlPtr<SDL_Texture> texture)
      : renderer_(std::move(renderer)), texture_(std::move(texture)) {}

  bool present(const draw::Frame& frame, std::span<const draw::Rect>, bool) override {
    using draw::Frame;
    // The renderer draws the whole window anyway, and uploading the whole frame costs only a
    // fraction of that.
    SDL_UpdateTexture(texture_.get(), nullptr, frame.px.data(), Frame::W * 4);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    place_ = draw::fitFrame(w, h);
    const SDL_Rect dst{place_.x, place_.y, Frame::W * place_.scale, Frame::H * place_.scale};
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());  // black around the frame in fullscreen
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &dst);
    SDL_RenderPresent(renderer_.get());  // waits for the display's vertical blank
    return true;
  }

 private:
  SdlPtr<SDL_Renderer> renderer_;
  SdlPtr<SDL_Texture> texture_;
};

}  // namespace

std::unique_ptr<Presenter> openRendererPresenter(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SdlPtr<SDL_Renderer> renderer(
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer) return nullptr;
  SdlPtr<SDL_Texture> texture(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_STREAMING, draw::Frame::W,
                                                draw::Frame::H));
  if (!texture) return nullptr;  // the window's surface serves instead
  return std::make_unique<RendererPresenter>(std::move(renderer), std::move(texture));
}

}  // namespace platform
