// The frame scaled by a whole factor into the window's pixels: the presenters that keep the
// window's pixels themselves share it.
#include <algorithm>

#include "platform/presenter.h"

namespace platform {

namespace {

constexpr uint32_t kBlack = 0xFF000000;

// One row of the frame, `n` pixels, widened `s` times into a row of the window: each pixel
// written s times over. The usual factors get a loop of their own that the compiler unrolls.
template <int S>
void widenBy(const uint32_t* src, int n, uint32_t* dst) {
  for (int x = 0; x < n; ++x)
    for (int k = 0; k < S; ++k) dst[x * S + k] = src[x];
}
void widen(const uint32_t* src, int n, int s, uint32_t* dst) {
  switch (s) {
    case 1:
      return widenBy<1>(src, n, dst);
    case 2:
      return widenBy<2>(src, n, dst);
    case 3:
      return widenBy<3>(src, n, dst);
    case 4:
      return widenBy<4>(src, n, dst);
    default:
      for (int x = 0; x < n; ++x) std::fill_n(dst + x * s, s, src[x]);
  }
}

}  // namespace

void scaleInto(const WindowPixels& out, const draw::FramePlace& at, const draw::Frame& frame,
               std::span<const draw::Rect> changed, bool whole, std::vector<WindowArea>& sent) {
  using draw::Frame;
  const int s = at.scale;
  const WindowArea dst{at.x, at.y, Frame::W * s, Frame::H * s};
  if (whole) changed = std::span<const draw::Rect>(&draw::kFrameRect, 1);
  sent.clear();
  if (whole) {
    sent.push_back({0, 0, out.w, out.h});
  } else {
    for (const draw::Rect& r : changed)
      sent.push_back({dst.x + r.x * s, dst.y + r.y * s, r.w * s, r.h * s});
  }
  auto row = [&](int y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out.px) +
                                       static_cast<ptrdiff_t>(y) * out.pitch);
  };
  if (whole) {
    // Black around the frame (in fullscreen; in a window there is nothing around it).
    for (int y = 0; y < out.h; ++y) {
      uint32_t* line = row(y);
      if (y < dst.y || y >= dst.y + dst.h) {
        std::fill_n(line, out.w, kBlack);
      } else {
        std::fill_n(line, dst.x, kBlack);
        std::fill(line + dst.x + dst.w, line + out.w, kBlack);
      }
    }
  }
  // Nearest-neighbour by a whole factor: each frame pixel becomes an s x s block.
  for (const draw::Rect& r : changed) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      const uint32_t* src = &frame.px[static_cast<size_t>(y) * Frame::W + r.x];
      for (int k = 0; k < s; ++k) widen(src, r.w, s, row(dst.y + y * s + k) + dst.x + r.x * s);
    }
  }
}

}  // namespace platform
