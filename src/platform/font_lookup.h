// Finding the game's two fonts, one file per platform: through fontconfig on Linux
// (font_lookup_fontconfig.cpp), beside the program on Windows (font_lookup_windows.cpp), in the
// page's data file in the browser (font_lookup_browser.cpp).
#pragma once

#include <memory>
#include <string>

#include "draw/fonts.h"

namespace platform {

// False, with a one-line message saying what to install, when the system has no font for a
// face.
bool findFonts(draw::FontFiles& files, std::string& error);

// The one line for a font FILE, found, that SDL_ttf could not open (TTF_ERROR its words): the
// file, the real reason (missing, empty, not a font, or the system's, such as too many open
// files), and what to do where the platform can say.
std::string fontFailure(const std::string& file, const std::string& ttfError);
// The same line from what the system says of FILE alone (font_file_posix.cpp), for the POSIX
// platforms, where SDL_ttf's words add nothing.
std::string fontFileProblem(const std::string& file);

// The two fonts found and opened. Null, with a one-line reason, when either cannot be.
inline std::unique_ptr<draw::Text> openText(std::string& error) {
  draw::FontFiles files;
  if (!findFonts(files, error)) return nullptr;
  return draw::Text::open(std::move(files), fontFailure, error);
}

}  // namespace platform
