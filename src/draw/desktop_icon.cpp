#include "draw/desktop_icon.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "draw/png.h"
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

}  // namespace draw
