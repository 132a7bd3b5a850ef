// The desktop's icons: the chick at every size, crisp, filling its square.
#include "draw/desktop_icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "game/artwork.h"

namespace {

using draw::desktopIcon;
using forms::Bitmap;

TEST(DesktopIcon, EverySizeIsTheCrispChickFillingItsSquare) {
  const Bitmap& window = game::artwork("icon");
  std::set<uint32_t> chickColours;
  for (uint32_t c : window.px)
    if (c >> 24) chickColours.insert(c);

  const auto sizes = draw::desktopIconSizes();
  for (int needed : {16, 24, 32, 48, 64, 128, 256})
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), needed), sizes.end()) << needed;

  for (int size : sizes) {
    SCOPED_TRACE(size);
    const Bitmap b = desktopIcon(size);
    ASSERT_EQ(b.w, size);
    ASSERT_EQ(b.h, size);
    ASSERT_EQ(b.px.size(), static_cast<size_t>(size) * size);
    int left = size, right = -1, top = size, bottom = -1;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const uint32_t c = b.at(x, y);
        if ((c >> 24) == 0) continue;
        // Opaque pixels are the chick's own colours: nothing blended, no soft edge.
        ASSERT_TRUE(chickColours.count(c)) << std::hex << c << " at " << std::dec << x << "," << y;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    // The see-through mask is all or nothing, and the chick fills most of the square.
    for (uint32_t c : b.px) ASSERT_TRUE((c >> 24) == 0 || (c >> 24) == 255);
    EXPECT_GE(right - left + 1, size * 3 / 4);
    EXPECT_GE(bottom - top + 1, size * 3 / 4);
  }
}

TEST(DesktopIcon, ThirtyTwoIsTheWindowIconAndLargerOnesEnlargeItByWholeFactors) {
  const Bitmap& window = game::artwork("icon");
  EXPECT_EQ(desktopIcon(32).px, window.px);
  for (int size : {64, 128, 256}) {
    const Bitmap b = desktopIcon(size);
    const int f = size / 32;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) ASSERT_EQ(b.at(x, y), window.at(x / f, y / f)) << size;
  }
}

TEST(DesktopIcon, ASizeWithoutADrawingIsRefused) {
  EXPECT_THROW(desktopIcon(20), std::invalid_argument);
  EXPECT_THROW(desktopIcon(0), std::invalid_argument);
}

}  // namespace
