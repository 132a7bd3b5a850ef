// The window's two modal loops: the pause and the game-over box. Each shows the frame with its
// drawing over it and answers events until it ends; the clock stands still meanwhile. And the
// desktop's own box for an error nobody would read otherwise.
#include <SDL.h>

#include <algorithm>

#include "platform/display.h"
#include "platform/window.h"

namespace platform {

bool Window::waitWhilePaused(const Frame& frame, std::vector<KeyEvent>& keys) {
  modal_ = Modal::paused;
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
  modal_ = Modal::none;
  invalidate();  // the sign is gone with the next frame
  if (!open) return false;
  input_.take(keys);  // the releases of keys let go of while paused
  return true;
}

bool Window::messageBox(const Frame& frame, const std::string& text, const std::string& title,
                        int closeAfterMs) {
  modal_ = Modal::box;
  boxText_ = text;
  boxTitle_ = title;
  invalidate();
  present(frame, {});
  input_.boxOpen(true);
  struct Closing {
    Window& window;
    ~Closing() {
      window.input_.boxOpen(false);
      window.modal_ = Modal::none;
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
      const Rect& ok = box_.ok;
      if (x >= ok.x && x < ok.x + ok.w && y >= ok.y && y < ok.y + ok.h) return true;
    }
  }
}

namespace {

// The text broken between words into lines of at most kWidth characters (a longer word alone).
std::string brokenBetweenWords(const std::string& text) {
  constexpr size_t kWidth = 64;
  std::string lines;
  size_t lineLength = 0;
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    if (lineLength > 0 && lineLength + 1 + (end - at) > kWidth) {
      lines += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      lines += ' ';
      ++lineLength;
    }
    lines.append(text, at, end - at);
    lineLength += end - at;
    at = end + 1;
  }
  return lines;
}

}  // namespace

void errorBox(const std::string& text) {
  // The box is as wide as its longest line: where the system's box keeps a line whole, the one
  // line is broken between words here; where it breaks lines itself, breaking them here too
  // would leave a stray short line at each break.
  const std::string lines = messageBoxWrapsText() ? text : brokenBetweenWords(text);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "munyope", lines.c_str(), nullptr);
}

}  // namespace platform
