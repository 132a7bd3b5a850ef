// Windows and the browser keep no window pixels of their own: SDL's window surface serves.
#include "platform/presenter.h"

namespace platform {

std::unique_ptr<Presenter> openPlatformPresenter(SDL_Window*) {
  return nullptr;
}

}  // namespace platform
