// The game's icons for the desktop's menu: the chick at each size of the icon theme.
#pragma once

#include <span>
#include <vector>

#include "forms/bitmap.h"

namespace draw {

using forms::Bitmap;

// The sizes, in pixels, that desktops look up in the hicolor icon theme.
std::span<const int> desktopIconSizes();

// The chick at size x size, crisp: a map drawn for that size, or one enlarged by a whole factor
// (nearest neighbour), never scaled by a fraction. Throws std::invalid_argument for a size not
// listed by desktopIconSizes().
Bitmap desktopIcon(int size);

// The same icons, every size, as one Windows icon file (.ico) for the program's resources:
// 32-bit pictures with their masks, the 256 one PNG-compressed as Windows keeps it.
std::vector<unsigned char> windowsIconFile();

}  // namespace draw
