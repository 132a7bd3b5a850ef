// Showing frames in the window. Three presenters, one chosen from their table (present_choice.cpp)
// when the window opens:
//   - "vsync": the renderer, with vsync, where the display can wait for its vertical blank
//     (present_renderer.cpp);
//   - "x-shared-memory": the platform's own window pixels, where it keeps them more cheaply than
//     SDL does, one file per platform (present_x11.cpp: memory shared with the X server;
//     present_browser.cpp: the page's canvas, put from the program's memory; present_none.cpp:
//     none, on Windows);
//   - "sdl-surface": SDL's window surface everywhere else, and wherever the platform's pixels
//     give out (present_surface.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "draw/compose.h"
#include "draw/screen_fit.h"

struct SDL_Window;

namespace platform {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Shows the `changed` areas of the frame (frame pixels), or with `whole` the whole window
  // anew, the frame scaled by a whole factor and centred on black. False when this presenter
  // can serve no longer: the window then turns to SDL's surface for good.
  virtual bool present(const draw::Frame& frame, std::span<const draw::Rect> changed,
                       bool whole) = 0;
  // Where the frame went last, for mouse clicks.
  draw::FramePlace place() const { return place_; }

 protected:
  draw::FramePlace place_;
};

// Null where the display cannot wait for its vertical blank.
std::unique_ptr<Presenter> openRendererPresenter(SDL_Window* window);
// Null where the platform keeps no pixels of its own, or the display cannot share them.
std::unique_ptr<Presenter> openPlatformPresenter(SDL_Window* window);
std::unique_ptr<Presenter> openSurfacePresenter(SDL_Window* window);

// A presenter as MUNYOPE_PRESENT names it. `offered`: whether the display would choose it
// itself (null: wherever it opens).
struct PresenterWay {
  std::string_view name;
  std::unique_ptr<Presenter> (*open)(SDL_Window* window);
  bool (*offered)(SDL_Window* window);
};

// The row NAME chooses (an old name too); null, with a one-line message, for any other name.
const PresenterWay* presenterNamed(std::string_view name, std::string& error);

// The presenter for the window: the one MUNYOPE_PRESENT names, else the first the display
// offers; where it cannot open, the next that opens. Never null: SDL's surface always opens.
std::unique_ptr<Presenter> openPresenter(SDL_Window* window);

// Pixels 0x00RRGGBB, rows `pitch` bytes apart, as big as the window.
struct WindowPixels {
  uint32_t* px = nullptr;
  int pitch = 0;
  int w = 0, h = 0;
};

// An area of the window, in window pixels.
struct WindowArea {
  int x = 0, y = 0, w = 0, h = 0;
};

// Scales the frame's `changed` areas into `out` at `at` (with `whole`, all of it, black around
// it) and lists the window areas that now differ in `sent`.
void scaleInto(const WindowPixels& out, const draw::FramePlace& at, const draw::Frame& frame,
               std::span<const draw::Rect> changed, bool whole, std::vector<WindowArea>& sent);

}  // namespace platform
