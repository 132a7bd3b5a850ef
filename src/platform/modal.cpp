// The window's modal loops: the pause, the game-over box and the keys screen. Each shows the frame
// with its drawing over it and answers events until it ends; the clock stands still meanwhile.
#include <SDL.h>

#include <algorithm>

#include "platform/window.h"

namespace platform {

// Shows the pause sign and answers events until the input is no longer paused. Returns false when
// the window closes or waiting fails; otherwise it moves the input's pending events into keys and
// returns true.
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
    // The keys screen opens over the pause and puts paused back when it ends; false from it means
    // the window closed.
    if (open && h.keysScreen) open = chooseKeys(frame);
    if (open && (h.redraw || h.keysScreen)) present(frame, {});  // the sign again, whole
  }
  over_.modal = Modal::none;
  invalidate();  // the sign is gone with the next frame
  if (!open) return false;
  input_.take(keys);  // the releases of keys let go of while paused
  return true;
}

// Returns true when the box is answered (Return, Space, Escape, a pad button, a click on OK) or
// closeAfterMs runs out, and false when the window closes or waiting fails. A negative
// closeAfterMs waits with no limit.
bool Window::messageBox(const Frame& frame, const std::string& text, const std::string& title,
                        int closeAfterMs) {
  over_.modal = Modal::box;
  over_.boxText = text;
  over_.boxTitle = title;
  invalidate();
  present(frame, {});
  input_.boxOpen(true);
  // Runs on every return: the input takes keys again, dropping from the game's held set whatever
  // was let go of meanwhile.
  struct Closing {
    Window& window;
    ~Closing() {
      window.input_.boxOpen(false);
      window.over_.modal = Modal::none;
      window.invalidate();  // what comes next is drawn whole, over where the box was
    }
  } closing{*this};
  // max keeps a negative closeAfterMs from moving the deadline before now; that case never reads
  // it. With 3000 ms and an event after 1000 ms, the next wait is 2000 ms.
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(closeAfterMs, 0));
  SDL_Event e;
  for (;;) {
    if (closeAfterMs < 0) {
      if (!SDL_WaitEvent(&e)) return false;
    } else {
      const Uint64 now = SDL_GetTicks64();
      if (now >= deadline) return true;
      // A timeout and an error both return 0, and the loop checks the deadline again.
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
      // Window pixels become frame pixels: with the frame at x 40 and scale 3, a click at 340 is
      // frame column 100.
      const int x = (e.button.x - place.x) / place.scale;
      const int y = (e.button.y - place.y) / place.scale;
      const Rect& ok = over_.box.ok;
      if (x >= ok.x && x < ok.x + ok.w && y >= ok.y && y < ok.y + ok.h) return true;
    }
  }
}

}  // namespace platform

namespace platform {

// Runs the keys screen over whatever modal was showing and restores that modal at the end. Returns
// true when Escape or F1 leaves it, and false when the window closes or waiting fails.
bool Window::chooseKeys(const Frame& frame) {
  const Modal under = over_.modal;
  over_.modal = Modal::keys;
  over_.row = 0;
  over_.waiting = false;
  over_.said.clear();
  input_.screenOpen(true);
  // On every return the input is let go, and if nothing else holds it back, keys released
  // meanwhile reach the game.
  struct Closing {
    Window& window;
    Modal under;
    ~Closing() {
      window.input_.screenOpen(false);
      window.over_.modal = under;
      window.invalidate();  // what comes next is drawn whole, over where the screen was
    }
  } closing{*this, under};
  invalidate();
  present(frame, {});
  SDL_Event e;
  for (;;) {
    if (!SDL_WaitEvent(&e)) return false;
    const Handled h = handle(e);
    if (h.closed) return false;
    bool redraw = h.redraw;
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      if (!screenKey(e.key.keysym.sym, (e.key.keysym.mod & KMOD_ALT) != 0)) return true;
      redraw = true;
    } else if (e.type == SDL_CONTROLLERBUTTONDOWN) {
      screenButton(e.cbutton.button);
      redraw = true;
    }
    if (redraw) {
      invalidate();
      present(frame, {});
    }
  }
}

// Handles one key on the keys screen. Returns false only for Escape or F1 while no key is awaited,
// which closes the screen. While a key is awaited, it is added to the row only if whyNot gives no
// reason and the row lacks it.
bool Window::screenKey(int key, bool alt) {
  const int rows = settings::kActions + 1;  // the actions, then the pad
  const bool pad = over_.row == settings::kActions;
  if (over_.waiting) {
    over_.waiting = false;
    over_.said.clear();
    // Escape cancels the wait; on the pad row a key is refused and the wait goes on.
    if (key == SDLK_ESCAPE) return true;
    if (pad) {
      over_.said = "Press a button of the pad, not a key";
      over_.waiting = true;
      return true;
    }
    auto& keys = chosen_.keys[static_cast<size_t>(over_.row)];
    over_.said = alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)
                     ? "Alt+Enter is the window's own key"
                     : settings::whyNot(chosen_, over_.row, key);
    if (!over_.said.empty() || std::find(keys.begin(), keys.end(), key) != keys.end()) return true;
    keys.push_back(key);
    keyMap_ = KeyMap(chosen_);
    if (keysChosen_) keysChosen_();
    return true;
  }
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_F1:
      return false;
    case SDLK_UP:
    case SDLK_DOWN:
      // Up adds rows - 1, so from row 0 it wraps to the pad row; Down from the pad row wraps to 0.
      over_.row = (over_.row + (key == SDLK_UP ? rows - 1 : 1)) % rows;
      over_.said.clear();
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      over_.waiting = true;
      over_.said = pad ? "Press the pad's button to fire with"
                       : std::string("Press a key to fly ") + settings::actionName(over_.row);
      if (over_.row == settings::kFire) over_.said = "Press a key to fire with";
      break;
    case SDLK_DELETE:
    case SDLK_BACKSPACE:
      (pad ? chosen_.padFire : chosen_.keys[static_cast<size_t>(over_.row)]).clear();
      over_.said = "Cleared: Return adds a key";
      keyMap_ = KeyMap(chosen_);
      pads_.setFire(chosen_.padFire);
      if (keysChosen_) keysChosen_();
      break;
    default:
      break;
  }
  return true;
}

// A d-pad button keeps the wait going; any other button is added once to the fire buttons and
// handed to the pads.
void Window::screenButton(int button) {
  if (!over_.waiting || over_.row != settings::kActions) return;
  if (button >= SDL_CONTROLLER_BUTTON_DPAD_UP && button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
    over_.said = "The d-pad flies: press another button";
    return;
  }
  over_.waiting = false;
  over_.said.clear();
  auto& fire = chosen_.padFire;
  if (std::find(fire.begin(), fire.end(), button) != fire.end()) return;
  fire.push_back(button);
  pads_.setFire(fire);
  if (keysChosen_) keysChosen_();
}

}  // namespace platform
