// Fonts: opened with SDL_ttf, and text rendered to cached masks. Finding them is the
// platform's (platform/font_lookup.h).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "forms/controls.h"

struct _TTF_Font;
struct SDL_RWops;

namespace draw {

using forms::Face;

struct FontFiles {
  std::string gothic;  // stands in for the design's Japanese proportional gothic
  std::string window;  // the window's own small sans
};

// Where there is no fontconfig, the program's folder holds these two files: the two fonts cut
// down to the characters the program draws (scripts/font-subset.py).
inline constexpr const char* kGothicFontFile = "munyope-gothic.ttf";
inline constexpr const char* kWindowFontFile = "munyope-sans.ttf";

// A line of text rendered once: an 8-bit coverage mask, w x h.
struct TextMask {
  int w = 0;
  int h = 0;
  std::vector<uint8_t> alpha;
};

// Opens the faces at the sizes asked for and keeps what it rendered.
class Text {
 public:
  ~Text();
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  // The one line for a font FILE that SDL_ttf could not open (TTF_ERROR its words): asked at
  // once, while the fonts opened before it are open still, so that the reason found is the one
  // the file met (too many open files).
  using Failure = std::string (*)(const std::string& file, const std::string& ttfError);
  // Null, with a one-line reason, when SDL_ttf or a font cannot be opened.
  static std::unique_ptr<Text> open(FontFiles files, Failure failure, std::string& error);

  const TextMask& render(Face face, double points, const std::string& text);

 private:
  Text() = default;
  _TTF_Font* font(Face face, int pixels);
  // A stream of the face's file for SDL_ttf; null, with SDL's error set, if it cannot be read.
  SDL_RWops* stream(Face face);

  FontFiles files_;
  // The files as small as the fonts the program carries (cut down, 34 and 41 KB), each read
  // whole once: FreeType then reads their glyphs from memory, not a few bytes at a time through
  // the C library's file reads (slow in the browser, whose files are the page's). A system's
  // whole font (IPA Gothic is 6 MB, DejaVu Sans 0.7 MB) is read as FreeType asks.
  std::map<Face, std::vector<unsigned char>> bytes_;
  std::map<std::pair<Face, int>, _TTF_Font*> fonts_;
  std::map<std::tuple<Face, int, std::string>, TextMask> masks_;
};

// Points to pixels at 96 pixels per inch.
inline int pointsToPixels(double points) {
  return static_cast<int>(points * 96.0 / 72.0 + 0.5);
}

}  // namespace draw
