// Where the frame goes on a screen or in a window: scaled by a whole number, centred.
#pragma once

namespace draw {

// The frame's place in an area of w x h pixels: every frame pixel becomes a scale x scale
// block with its top-left corner at (x, y). x or y is negative when even scale 1 does not fit
// (the frame is then cut at the edges).
struct FramePlace {
  int scale = 1;
  int x = 0;
  int y = 0;
};

// The largest whole scale that fits w x h (at least 1), centred, black around it.
FramePlace fitFrame(int w, int h);

}  // namespace draw
