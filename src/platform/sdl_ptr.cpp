/*
 * Each SdlDeleter overload frees its resource with SDL's matching destroy or close call, so an
 * SdlPtr releases it when destroyed.
 */
#include "platform/sdl_ptr.h"

#include <SDL.h>

namespace platform {

void SdlDeleter::operator()(SDL_Window* w) const {
  SDL_DestroyWindow(w);
}
void SdlDeleter::operator()(SDL_Renderer* r) const {
  SDL_DestroyRenderer(r);
}
void SdlDeleter::operator()(SDL_Texture* t) const {
  SDL_DestroyTexture(t);
}
void SdlDeleter::operator()(SDL_GameController* c) const {
  SDL_GameControllerClose(c);
}

}  // namespace platform
