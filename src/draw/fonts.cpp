/*
 * Opens the two faces through SDL_ttf and turns lines of text into cached 8-bit coverage masks.
 * open starts SDL_ttf and must open the Gothic face at 19 pixels and the Window face at 11 before
 * it returns a Text. render converts points to pixels and asks font, which keeps one TTF_Font for
 * each face and pixel size and builds it from stream. stream reads a small file whole into bytes_
 * once and serves it from memory; larger files go to SDL by name. The destructor closes every
 * cached font before TTF_Quit.
 */
#include "draw/fonts.h"

#include <SDL_ttf.h>

#include <cstdio>

#include "common/file_path.h"

namespace draw {

Text::~Text() {
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  TTF_Quit();
}

std::unique_ptr<Text> Text::open(FontFiles files, Failure failure, std::string& error) {
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf could not start: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<Text> text(new Text());
  text->files_ = std::move(files);
  for (const auto& [face, pixels] : {std::pair{Face::Gothic, 19}, {Face::Window, 11}}) {
    if (!text->font(face, pixels)) {
      error =
          failure(face == Face::Gothic ? text->files_.gothic : text->files_.window, TTF_GetError());
      return nullptr;
    }
  }
  return text;
}

SDL_RWops* Text::stream(Face face) {
  const std::string& file = face == Face::Gothic ? files_.gothic : files_.window;
  auto kept = bytes_.find(face);
  if (kept == bytes_.end()) {
    common::File in(common::openFile(file, "rb"));
    if (!in) {
      SDL_SetError("Couldn't open %s", file.c_str());
      return nullptr;
    }
    // 256 << 10 is 262144 bytes; a font file up to that size is read whole.
    constexpr long kReadWhole = 256 << 10;
    long size = -1;
    if (std::fseek(in.get(), 0, SEEK_END) == 0) size = std::ftell(in.get());
    if (size < 0 || size > kReadWhole || std::fseek(in.get(), 0, SEEK_SET) != 0) {
      in.reset();  // one file open at a time: SDL opens it again, by its UTF-8 name as here
      return SDL_RWFromFile(file.c_str(), "rb");
    }
    std::vector<unsigned char> data(static_cast<size_t>(size));
    if (std::fread(data.data(), 1, data.size(), in.get()) != data.size()) {
      SDL_SetError("Couldn't read %s", file.c_str());
      return nullptr;
    }
    kept = bytes_.emplace(face, std::move(data)).first;
  }
  // An empty file makes no stream: SDL_ttf then fails as on any file that is no font.
  return SDL_RWFromConstMem(kept->second.data(), static_cast<int>(kept->second.size()));
}

_TTF_Font* Text::font(Face face, int pixels) {
  auto key = std::make_pair(face, pixels);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  SDL_RWops* from = stream(face);
  // Passing 1 makes SDL_ttf close the stream with the font. A memory stream points into bytes_,
  // whose entries are never erased, so the bytes outlive every font.
  TTF_Font* f = from ? TTF_OpenFontRW(from, 1, pixels) : nullptr;
  if (f) fonts_.emplace(key, f);
  return f;
}

const TextMask& Text::render(Face face, double points, const std::string& text) {
  const int pixels = pointsToPixels(points);
  auto key = std::make_tuple(face, pixels, text);
  if (auto it = masks_.find(key); it != masks_.end()) return it->second;
  // Clearing drops every mask, so a reference render returned earlier is good only until the next
  // call.
  if (masks_.size() > 512) masks_.clear();  // the score line changes; keep the cache small

  TextMask mask;
  TTF_Font* f = font(face, pixels);
  SDL_Surface* s =
      f && !text.empty() ? TTF_RenderUTF8_Blended(f, text.c_str(), {255, 255, 255, 255}) : nullptr;
  if (s) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (argb) {
      mask.w = argb->w;
      mask.h = argb->h;
      mask.alpha.resize(static_cast<size_t>(mask.w) * mask.h);
      for (int y = 0; y < mask.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < mask.w; ++x)
          mask.alpha[static_cast<size_t>(y) * mask.w + x] = row[x] >> 24;
      }
      SDL_FreeSurface(argb);
    }
  } else if (f) {
    // Empty text gives a zero-width mask that still has the font's line height.
    mask.h = TTF_FontHeight(f);
  }
  return masks_.emplace(key, std::move(mask)).first->second;
}

}  // namespace draw
