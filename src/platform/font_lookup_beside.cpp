// Finding the fonts where there is no fontconfig (Windows, the browser): the two font files
// that ship in the program's own folder.
#include <SDL.h>

#include <memory>

#include "platform/font_lookup.h"

namespace platform {

using draw::FontFiles;
using draw::kGothicFontFile;
using draw::kWindowFontFile;

namespace {

bool readable(const std::string& path) {
  SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
  if (!f) return false;
  SDL_RWclose(f);
  return true;
}

}  // namespace

bool findFonts(FontFiles& files, std::string& error) {
  std::string dir;
  if (const char* chosen = SDL_getenv("MUNYOPE_FONT_DIR"); chosen && *chosen)
    dir = std::string(chosen) + "/";  // munyope-node.js: its folder, not the file system's root
  else if (std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free); base)
    dir = base.get();
  files.gothic = dir + kGothicFontFile;
  files.window = dir + kWindowFontFile;
  for (const std::string* file : {&files.gothic, &files.window}) {
    if (!readable(*file)) {
      error = "the font " + *file +
              " is missing; it ships beside the program: unpack the whole download again";
      return false;
    }
  }
  return true;
}

}  // namespace platform
