// Where the frame goes in fullscreen: the largest whole scale that fits, centred.
#include "draw/screen_fit.h"

#include <gtest/gtest.h>

using draw::fitFrame;

TEST(ScreenFit, LargestWholeScaleCentredWithBlackAround) {
  struct Case {
    int w, h;
    int scale, x, y;
  } const cases[] = {
      {392, 286, 1, 0, 0},        // exactly the frame
      {784, 572, 2, 0, 0},        // exactly twice
      {783, 572, 1, 195, 143},    // one pixel short of twice across
      {1280, 1024, 3, 52, 83},    // 5:4, height has room for 3.58
      {1920, 1080, 3, 372, 111},  // 16:9: the height decides
      {1366, 768, 2, 291, 98},   {2560, 1440, 5, 300, 5}, {3840, 2160, 7, 548, 79},
      {7680, 4320, 15, 900, 15},  // beyond the window's largest scale of 8
      {1080, 1920, 2, 148, 674},  // a screen turned on its side: the width decides
      {300, 200, 1, -46, -43},    // smaller than the frame: scale 1, cut at the edges
  };
  for (const Case& c : cases) {
    const draw::FramePlace p = fitFrame(c.w, c.h);
    EXPECT_EQ(p.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(p.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(p.y, c.y) << c.w << "x" << c.h;
    if (p.x >= 0 && p.y >= 0) {  // centred: the black bars differ by at most a pixel
      EXPECT_LE(c.w - 392 * p.scale - 2 * p.x, 1);
      EXPECT_LE(c.h - 286 * p.scale - 2 * p.y, 1);
    }
  }
}
