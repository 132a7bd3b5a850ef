// Finding the game's two fonts, one file per platform: through fontconfig on Linux
// (font_lookup_fontconfig.cpp), beside the program elsewhere (font_lookup_beside.cpp).
#pragma once

#include <memory>
#include <string>

#include "draw/fonts.h"

namespace platform {

// False, with a one-line message saying what to install or unpack, when a face is missing.
bool findFonts(draw::FontFiles& files, std::string& error);

// The two fonts found and opened. Null, with a one-line reason, when either is missing.
inline std::unique_ptr<draw::Text> openText(std::string& error) {
  draw::FontFiles files;
  if (!findFonts(files, error)) return nullptr;
  return draw::Text::open(std::move(files), error);
}

}  // namespace platform
