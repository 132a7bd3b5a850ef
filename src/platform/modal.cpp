// The window's two modal loops: the pause and the game-over box. Each shows the frame with its
// drawing over it and answers events until it ends; the clock stands still meanwhile.
#include <SDL.h>

#include <algorithm>

#include "platform/window.h"

namespace platform {

bool Window::waitWhilePaused(const Frame& frame, std::vector<KeyEvent>& keys) {
  over_.modal = Modal::paused;
  invalidate();
  present(frame, {});
  SDL_Event e;
  bool open = true;
  while (open && input_.paused()) {
    if (!SDL_WaitEvent(&e)) open = false;
    const Handled h = open ? handle(e) : Handled{};
    if (h.closed) open = false;
    if (open && h.redraw) present(frame, {});
  }
  over_.modal = Modal::none;
  invalidate();  // the sign is gone with the next frame
  if (!open) return false;
  input_.take(keys);  // the releases of keys let go of while paused
  return true;
}

bool Window::messageBox(const Frame& frame, const std::string& text, const std::string& title,
                        int closeAfterMs) {
  over_.modal = Modal::box;
  over_.boxText = text;
  over_.boxTitle = title;
  invalidate();
  present(frame, {});
  input_.boxOpen(true);
  struct Closing {
    Window& window;
    ~Closing() {
      window.input_.boxOpen(false);
      window.over_.modal = Modal::none;
      window.invalidate();  // what comes next is drawn whole, over where the box was
    }
  } closing{*this};
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(closeAfterMs, 0));
  SDL_Event e;
  for (;;) {
    if (closeAfterMs < 0) {
      if (!SDL_WaitEvent(&e)) return false;
    } else {
      const Uint64 now = SDL_GetTicks64();
      if (now >= deadline) return true;
      if (!SDL_WaitEventTimeout(&e, static_cast<int>(deadline - now))) continue;
    }
    const Handled h = handle(e);
    if (h.closed) return false;
    if (h.redraw) present(frame, {});
    if (h.pressed == forms::kReturn || h.pressed == forms::kSpace || h.pressed == forms::kEscape ||
        h.padButton)
      return true;
    if (e.type == SDL_MOUSEBUTTONUP) {
      const FramePlace place = presenter_->place();
      const int x = (e.button.x - place.x) / place.scale;
      const int y = (e.button.y - place.y) / place.scale;
      const Rect& ok = over_.box.ok;
      if (x >= ok.x && x < ok.x + ok.w && y >= ok.y && y < ok.y + ok.h) return true;
    }
  }
}

}  // namespace platform
