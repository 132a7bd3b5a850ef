#include "draw/desktop_icon.h"

#include <stdexcept>
#include <string>

#include "game/artwork.h"

namespace draw {

namespace {

// Which map each size is drawn from. 16 and 24 have maps of their own: the 32 x 32 chick would
// need a fractional factor there, which blurs or drops pixels. 48 is the 24 map doubled.
struct Source {
  int size;
  const char* map;
  int factor;
};
constexpr Source kSources[] = {
    {16, "icon16", 1}, {24, "icon24", 1}, {32, "icon", 1},  {48, "icon24", 2},
    {64, "icon", 2},   {128, "icon", 4},  {256, "icon", 8},
};
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace

std::span<const int> desktopIconSizes() {
  return kSizes;
}

Bitmap desktopIcon(int size) {
  for (const Source& s : kSources) {
    if (s.size != size) continue;
    const Bitmap& from = game::artwork(s.map);
    Bitmap b;
    b.name = from.name;
    b.w = from.w * s.factor;
    b.h = from.h * s.factor;
    b.px.resize(static_cast<size_t>(b.w) * b.h);
    for (int y = 0; y < b.h; ++y)
      for (int x = 0; x < b.w; ++x)
        b.px[static_cast<size_t>(y) * b.w + x] = from.at(x / s.factor, y / s.factor);
    return b;
  }
  throw std::invalid_argument("no desktop icon of " + std::to_string(size) + " pixels");
}

}  // namespace draw
