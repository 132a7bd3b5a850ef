// The game's icons for the desktop's menu: the chick at each size of the icon theme; and the
// page's, for a browser that installs it as an app.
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

// The sizes browsers ask an installable page for: 192 (the home screen) and 512 (the splash).
std::span<const int> webAppIconSizes();

// The chick filling its square, the window icon enlarged by a whole factor. Throws
// std::invalid_argument for a size not listed by webAppIconSizes().
Bitmap webAppIcon(int size);

// The maskable one: opaque, on the game's own black, the chick enlarged by the largest whole
// factor that keeps every pixel of it inside the safe zone, the circle of 40% of the size about
// the centre that a launcher's mask never cuts into. The same sizes; others throw as above.
Bitmap maskableIcon(int size);

}  // namespace draw
