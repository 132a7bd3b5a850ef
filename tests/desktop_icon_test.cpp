// The desktop's icons: the chick at every size, crisp, filling its square.
#include "draw/desktop_icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <stdexcept>

#include "game/artwork.h"

namespace {

using draw::desktopIcon;
using forms::Bitmap;

// The colours of a picture's opaque pixels: the chick's, in the window's icon.
std::set<uint32_t> opaqueColours(const Bitmap& b) {
  std::set<uint32_t> colours;
  for (uint32_t c : b.px)
    if (c >> 24) colours.insert(c);
  return colours;
}

TEST(DesktopIcon, EverySizeIsTheCrispChickFillingItsSquare) {
  const Bitmap& window = game::artwork("icon");
  const std::set<uint32_t> chickColours = opaqueColours(window);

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

// The Windows programs' icon file: every size, each picture exactly the desktop icon's, its
// mask transparent where the icon is; the 256 one a PNG of 256 x 256 as Windows keeps it.
TEST(DesktopIcon, TheWindowsIconFileHoldsEverySizeAsDrawn) {
  const std::vector<unsigned char> ico = draw::windowsIconFile();
  const auto word = [&](size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | ico.at(at + i);
    return v;
  };
  const auto sizes = draw::desktopIconSizes();
  ASSERT_EQ(word(0, 2), 0u);
  ASSERT_EQ(word(2, 2), 1u);  // an icon
  ASSERT_EQ(word(4, 2), sizes.size());
  size_t expectedOffset = 6 + 16 * sizes.size();
  for (size_t i = 0; i < sizes.size(); ++i) {
    const int size = sizes[i];
    SCOPED_TRACE(size);
    const size_t entry = 6 + 16 * i;
    EXPECT_EQ(word(entry, 1), static_cast<uint32_t>(size % 256));
    EXPECT_EQ(word(entry + 1, 1), static_cast<uint32_t>(size % 256));
    EXPECT_EQ(word(entry + 6, 2), 32u);
    const size_t length = word(entry + 8, 4), at = word(entry + 12, 4);
    ASSERT_EQ(at, expectedOffset);  // one after the other, nothing between, nothing lost
    expectedOffset += length;
    ASSERT_LE(at + length, ico.size());
    if (size == 256) {
      ASSERT_EQ(std::memcmp(&ico[at], "\x89PNG\r\n\x1a\n", 8), 0);
      EXPECT_EQ(ico[at + 18] << 8 | ico[at + 19], 256);  // the header's width and height
      EXPECT_EQ(ico[at + 22] << 8 | ico[at + 23], 256);
      continue;
    }
    ASSERT_EQ(word(at, 4), 40u);
    ASSERT_EQ(word(at + 4, 4), static_cast<uint32_t>(size));
    ASSERT_EQ(word(at + 8, 4), static_cast<uint32_t>(2 * size));  // the picture and its mask
    const size_t pixels = at + 40, mask = pixels + static_cast<size_t>(size) * size * 4;
    const size_t maskRow = static_cast<size_t>((size + 31) / 32 * 4);
    ASSERT_EQ(length, mask + maskRow * size - at);
    const Bitmap b = desktopIcon(size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const size_t row = static_cast<size_t>(size - 1 - y);  // the bottom row first
        ASSERT_EQ(word(pixels + (row * size + x) * 4, 4), b.at(x, y)) << x << "," << y;
        const bool clear = ico[mask + row * maskRow + x / 8] & (0x80 >> (x % 8));
        ASSERT_EQ(clear, (b.at(x, y) >> 24) == 0) << x << "," << y;
      }
  }
  EXPECT_EQ(expectedOffset, ico.size());
}

// The page's icons for installing it: the sizes browsers ask for, the chick filling the plain
// one, and in the maskable one nothing but the game's black outside the safe zone (a launcher
// cuts anything there off), the chick within it still large and crisp, every pixel opaque.
TEST(DesktopIcon, TheWebAppIconsFillTheirSquareAndTheMaskableOnesKeepTheChickInTheSafeZone) {
  const Bitmap& window = game::artwork("icon");
  const std::set<uint32_t> chickColours = opaqueColours(window);
  const auto sizes = draw::webAppIconSizes();
  for (int needed : {192, 512})
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), needed), sizes.end()) << needed;
  for (int size : sizes) {
    SCOPED_TRACE(size);
    const Bitmap plain = draw::webAppIcon(size);
    ASSERT_EQ(plain.w, size);
    ASSERT_EQ(plain.h, size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        ASSERT_EQ(plain.at(x, y), window.at(x * 32 / size, y * 32 / size));

    const Bitmap mask = draw::maskableIcon(size);
    ASSERT_EQ(mask.w, size);
    ASSERT_EQ(mask.h, size);
    const double centre = size / 2.0, radius = size * 0.4;
    int left = size, right = -1, top = size, bottom = -1;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const uint32_t c = mask.at(x, y);
        ASSERT_EQ(c >> 24, 255u) << "opaque at " << x << "," << y;
        if (c == 0xFF000000u) continue;
        ASSERT_TRUE(chickColours.count(c)) << std::hex << c << " at " << std::dec << x << "," << y;
        const double dx = std::max(std::abs(x - centre), std::abs(x + 1 - centre));
        const double dy = std::max(std::abs(y - centre), std::abs(y + 1 - centre));
        ASSERT_LE(dx * dx + dy * dy, radius * radius) << "outside the safe zone: " << x << "," << y;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    // The chick's white fills much of the circle: not a speck in the middle.
    EXPECT_GE(right - left + 1, size / 2);
    EXPECT_GE(bottom - top + 1, size / 2);
  }
  for (int size : {0, 64, 200}) {
    EXPECT_THROW(draw::webAppIcon(size), std::invalid_argument) << size;
    EXPECT_THROW(draw::maskableIcon(size), std::invalid_argument) << size;
  }
}

}  // namespace
