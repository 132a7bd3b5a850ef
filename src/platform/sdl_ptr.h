// SDL's resources as owners: each freed by its own SDL call.
#pragma once

#include <memory>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace platform {

struct SdlDeleter {
  void operator()(SDL_Window* w) const;
  void operator()(SDL_Renderer* r) const;
  void operator()(SDL_Texture* t) const;
  void operator()(SDL_GameController* c) const;
};
template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

}  // namespace platform
