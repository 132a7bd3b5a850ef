// munyope-favicon OUT.png [SCALE]: the window icon (the chick) as a PNG, enlarged by a whole
// factor, for the web page's tab.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "draw/png.h"
#include "forms/bitmap.h"
#include "game/artwork.h"

int main(int argc, char** argv) {
  const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
  if (argc < 2 || argc > 3 || scale < 1 || scale > 16) {
    std::fprintf(stderr, "usage: munyope-favicon OUT.png [SCALE 1..16]\n");
    return 2;
  }
  const forms::Bitmap& icon = game::artwork("icon");
  const int w = icon.w * scale, h = icon.h * scale;
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = icon.at(x / scale, y / scale);
  std::string error;
  if (!draw::writePng(argv[1], px.data(), w, h, error)) {
    std::fprintf(stderr, "munyope-favicon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
