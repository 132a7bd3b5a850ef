// The window's pixels in the browser: the page's canvas, its pixels kept here. SDL's window
// surface copies the whole canvas in JavaScript after every frame, a pixel at a time; this
// scales only the changed areas into pixels already in the canvas's byte order and puts each
// area with one putImageData, straight from the program's memory.
#include <emscripten.h>

#include <vector>

#include "platform/presenter.h"

namespace platform {

namespace {

// clang-format off
// The canvas's size in pixels; 0 x 0 where there is none (under node).
EM_JS(void, canvasSize, (int* w, int* h), {
  var canvas = typeof Module['canvas'] === 'object' ? Module['canvas'] : null;
  HEAP32[w >> 2] = canvas ? canvas.width : 0;
  HEAP32[h >> 2] = canvas ? canvas.height : 0;
});
// The area (x, y, w, h) of the canvas-sized pixels at PX (RGBA, CW wide, CH high) onto the
// canvas. False if the canvas has no 2D context to take it. The image over the program's
// memory is made again only when the pixels move or the memory grows.
EM_JS(int, canvasPut, (const void* px, int cw, int ch, int x, int y, int w, int h), {
  var context = Module['canvas'].getContext('2d');
  if (!context) return 0;
  var kept = Module['munyopeCanvasImage'];
  if (!kept || kept.buffer !== HEAPU8.buffer || kept.px !== px || kept.image.width !== cw ||
      kept.image.height !== ch) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, px, cw * ch * 4);
    kept = Module['munyopeCanvasImage'] = { buffer: HEAPU8.buffer, px: px, image: new ImageData(pixels, cw, ch) };
  }
  context.putImageData(kept.image, 0, 0, x, y, w, h);
  return 1;
});
// clang-format on

// A frame pixel 0xAARRGGBB as the canvas keeps it: the bytes R, G, B, A in memory.
constexpr uint32_t canvasOrder(uint32_t p) {
  return 0xFF000000 | (p & 0x0000FF00) | ((p >> 16) & 0xFF) | ((p & 0xFF) << 16);
}

class CanvasPresenter final : public Presenter {
 public:
  bool present(const draw::Frame& frame, std::span<const draw::Rect> changed, bool whole) override {
    int w = 0, h = 0;
    canvasSize(&w, &h);
    // A canvas smaller than the frame is left to SDL's surface, which clips.
    if (w < draw::Frame::W || h < draw::Frame::H) return false;
    if (w != w_ || h != h_) {
      w_ = w;
      h_ = h;
      pixels_.assign(static_cast<size_t>(w) * h, 0);
      whole = true;
    }
    const draw::FramePlace place = draw::fitFrame(w, h);
    // The frame somewhere else (fullscreen switched): nothing of it is where it was.
    if (place.scale != place_.scale || place.x != place_.x || place.y != place_.y) whole = true;
    place_ = place;
    if (whole) changed = std::span<const draw::Rect>(&draw::kFrameRect, 1);
    // The changed areas turned into the canvas's order, then scaled as every presenter scales.
    for (const draw::Rect& r : changed) {
      for (int y = r.y; y < r.y + r.h; ++y) {
        const size_t at = static_cast<size_t>(y) * draw::Frame::W + r.x;
        for (int x = 0; x < r.w; ++x) inOrder_.px[at + x] = canvasOrder(frame.px[at + x]);
      }
    }
    scaleInto({pixels_.data(), w * 4, w, h}, place, inOrder_, changed, whole, sent_);
    for (const WindowArea& a : sent_)
      if (!canvasPut(pixels_.data(), w, h, a.x, a.y, a.w, a.h)) return false;
    return true;
  }

 private:
  draw::Frame inOrder_;           // the frame in the canvas's byte order
  std::vector<uint32_t> pixels_;  // the canvas's pixels
  int w_ = 0, h_ = 0;
  std::vector<WindowArea> sent_;
};

}  // namespace

std::unique_ptr<Presenter> openPlatformPresenter(SDL_Window*) {
  int w = 0, h = 0;
  canvasSize(&w, &h);
  if (w == 0 && h == 0) return nullptr;
  return std::make_unique<CanvasPresenter>();
}

}  // namespace platform
