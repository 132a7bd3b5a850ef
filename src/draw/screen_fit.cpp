/*
 * Scales the frame by the largest whole factor that fits and centres it: 800 x 600 gives scale 2
 * at (8, 14).
 */
#include "draw/screen_fit.h"

#include <algorithm>

#include "forms/controls.h"

namespace draw {

FramePlace fitFrame(int w, int h) {
  FramePlace p;
  p.scale = std::max(1, std::min(w / forms::kClientW, h / forms::kClientH));
  p.x = (w - forms::kClientW * p.scale) / 2;
  p.y = (h - forms::kClientH * p.scale) / 2;
  return p;
}

}  // namespace draw
