// Writing pictures and frames as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace draw {

// Writes w x h pixels in 0xAARRGGBB as an RGBA PNG. False, with a one-line reason, on failure.
bool writePng(const std::string& path, const uint32_t* argb, int w, int h, std::string& error);

// The same PNG's bytes, in memory (an icon file holds one). Throws std::runtime_error should
// libpng fail (out of memory).
std::vector<unsigned char> encodePng(const uint32_t* argb, int w, int h);

}  // namespace draw
