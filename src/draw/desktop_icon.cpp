#include "draw/desktop_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "draw/png.h"
#include "game/artwork.h"
#include "game/rules.h"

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
constexpr int kWebSizes[] = {192, 512};

// FROM enlarged by a whole FACTOR, nearest neighbour.
Bitmap enlarged(const Bitmap& from, int factor) {
  Bitmap b;
  b.name = from.name;
  b.w = from.w * factor;
  b.h = from.h * factor;
  b.px.resize(static_cast<size_t>(b.w) * b.h);
  for (int y = 0; y < b.h; ++y)
    for (int x = 0; x < b.w; ++x)
      b.px[static_cast<size_t>(y) * b.w + x] = from.at(x / factor, y / factor);
  return b;
}

void checkWebSize(int size) {
  if (std::find(std::begin(kWebSizes), std::end(kWebSizes), size) == std::end(kWebSizes))
    throw std::invalid_argument("no web app icon of " + std::to_string(size) + " pixels");
}

// A colour as the forms kit keeps it (red + 256 green + 65536 blue), as an opaque pixel.
uint32_t opaque(uint32_t colour) {
  return 0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

// The opaque pixels' box in a picture: left, top, right and bottom, the last two past the end.
struct Box {
  int left, top, right, bottom;
};

Box opaqueBox(const Bitmap& b) {
  Box box{b.w, b.h, 0, 0};
  for (int y = 0; y < b.h; ++y)
    for (int x = 0; x < b.w; ++x)
      if (b.at(x, y) >> 24)
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
               std::max(box.bottom, y + 1)};
  return box;
}

// Whether every opaque pixel of CHICK, enlarged by FACTOR and placed at AT, lies wholly inside
// the circle of RADIUS about CENTRE (both in the icon's pixels).
bool insideCircle(const Bitmap& chick, int factor, int atX, int atY, double centre, double radius) {
  for (int y = 0; y < chick.h; ++y)
    for (int x = 0; x < chick.w; ++x) {
      if ((chick.at(x, y) >> 24) == 0) continue;
      // The farthest corner of the enlarged pixel from the centre.
      const double left = atX + x * factor - centre, top = atY + y * factor - centre;
      const double dx = std::max(std::abs(left), std::abs(left + factor));
      const double dy = std::max(std::abs(top), std::abs(top + factor));
      if (dx * dx + dy * dy > radius * radius) return false;
    }
  return true;
}

// An icon file is little-endian throughout. Past the value's own four bytes come zeros (a
// shift of 32 or more is no number at all).
void put(std::vector<unsigned char>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(i < 4 ? static_cast<unsigned char>(value >> (8 * i)) : 0);
}

// One picture of an icon file below 256 pixels: a bitmap header whose height counts the
// picture and its mask, the pixels bottom row first as blue, green, red, alpha, then the mask,
// one bit a pixel (set: transparent), each row padded to four bytes.
std::vector<unsigned char> iconBitmap(const Bitmap& b) {
  const size_t maskRow = static_cast<size_t>((b.w + 31) / 32 * 4);
  std::vector<unsigned char> out;
  put(out, 40, 4);
  put(out, static_cast<uint32_t>(b.w), 4);
  put(out, static_cast<uint32_t>(2 * b.h), 4);
  put(out, 1, 2);   // planes
  put(out, 32, 2);  // bits a pixel
  put(out, 0, 4);   // uncompressed
  put(out, static_cast<uint32_t>(b.w * b.h * 4 + maskRow * b.h), 4);
  put(out, 0, 16);  // resolution and palette: none
  for (int y = b.h - 1; y >= 0; --y)
    for (int x = 0; x < b.w; ++x) put(out, b.at(x, y), 4);
  for (int y = b.h - 1; y >= 0; --y) {
    std::vector<unsigned char> row(maskRow, 0);
    for (int x = 0; x < b.w; ++x)
      if ((b.at(x, y) >> 24) == 0) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::span<const int> desktopIconSizes() {
  return kSizes;
}

Bitmap desktopIcon(int size) {
  for (const Source& s : kSources) {
    if (s.size != size) continue;
    return enlarged(game::artwork(s.map), s.factor);
  }
  throw std::invalid_argument("no desktop icon of " + std::to_string(size) + " pixels");
}

std::vector<unsigned char> windowsIconFile() {
  std::vector<std::vector<unsigned char>> pictures;
  for (int size : kSizes) {
    const Bitmap b = desktopIcon(size);
    pictures.push_back(size < 256 ? iconBitmap(b) : encodePng(b.px.data(), b.w, b.h));
  }
  std::vector<unsigned char> out;
  put(out, 0, 2);
  put(out, 1, 2);  // an icon, not a cursor
  put(out, static_cast<uint32_t>(pictures.size()), 2);
  size_t offset = 6 + 16 * pictures.size();
  for (size_t i = 0; i < pictures.size(); ++i) {
    put(out, static_cast<uint32_t>(kSizes[i] % 256), 1);  // 256 is written 0
    put(out, static_cast<uint32_t>(kSizes[i] % 256), 1);
    put(out, 0, 2);  // no palette
    put(out, 1, 2);  // planes
    put(out, 32, 2);
    put(out, static_cast<uint32_t>(pictures[i].size()), 4);
    put(out, static_cast<uint32_t>(offset), 4);
    offset += pictures[i].size();
  }
  for (const auto& p : pictures) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::span<const int> webAppIconSizes() {
  return kWebSizes;
}

Bitmap webAppIcon(int size) {
  checkWebSize(size);
  const Bitmap& chick = game::artwork("icon");
  return enlarged(chick, size / chick.w);
}

Bitmap maskableIcon(int size) {
  checkWebSize(size);
  const Bitmap& chick = game::artwork("icon");
  const Box box = opaqueBox(chick);
  const double centre = size / 2.0, radius = size * 0.4;
  for (int factor = size / chick.w; factor >= 1; --factor) {
    // The chick's own box centred, not its square: the mask leaves room round the chick alone.
    const int atX = (size - (box.left + box.right) * factor) / 2;
    const int atY = (size - (box.top + box.bottom) * factor) / 2;
    if (!insideCircle(chick, factor, atX, atY, centre, radius)) continue;
    Bitmap b;
    b.name = chick.name;
    b.w = b.h = size;
    b.px.assign(static_cast<size_t>(size) * size, opaque(game::kBlack));
    for (int y = 0; y < chick.h * factor; ++y)
      for (int x = 0; x < chick.w * factor; ++x) {
        const uint32_t c = chick.at(x / factor, y / factor);
        if (c >> 24) b.px[static_cast<size_t>(atY + y) * size + atX + x] = c;
      }
    return b;
  }
  throw std::invalid_argument("the chick does not fit a maskable icon of " + std::to_string(size) +
                              " pixels");
}

}  // namespace draw
