/*
 * Places the frame at the largest whole scale that fits a w by h area, centred inside it.
 */
#include "play/screen_fit.h"

#include <algorithm>

#include "play/form.h"

namespace play {

FramePlace fitFrame(int w, int h) {
  FramePlace p;
  // The scale never drops below 1, so an area smaller than the frame gets negative x or y below.
  p.scale = std::max(1, std::min(w / kClientW, h / kClientH));
  p.x = (w - kClientW * p.scale) / 2;
  p.y = (h - kClientH * p.scale) / 2;
  return p;
}

}  // namespace play
