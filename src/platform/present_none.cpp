// Windows keeps no window pixels of its own that serve better: SDL's window surface serves.
#include "platform/presenter.h"

namespace platform {

std::unique_ptr<Presenter> openPlatformPresenter(SDL_Window*) {
  return nullptr;
}

}  // namespace platform
