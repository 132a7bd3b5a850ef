// Finding the fonts in the browser: the two font files in the page's data file, beside the
// program at / (munyope-node.js: in fonts/ beside it, or where MUNYOPE_FONT_DIR says), cut down
// to the characters the program draws. Nothing there for a player to install or unpack: a
// failure names the file and the reason alone.
#include <SDL.h>

#include "platform/font_lookup.h"

namespace platform {

using draw::FontFiles;
using draw::kGothicFontFile;
using draw::kWindowFontFile;

bool findFonts(FontFiles& files, std::string&) {
  std::string dir = "/";
  if (const char* chosen = SDL_getenv("MUNYOPE_FONT_DIR"); chosen && *chosen)
    dir = std::string(chosen) + "/";
  files.gothic = dir + kGothicFontFile;
  files.window = dir + kWindowFontFile;
  return true;
}

std::string fontFailure(const std::string& file, const std::string&) {
  return fontFileProblem(file);
}

}  // namespace platform
