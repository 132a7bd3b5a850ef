// The game's window on screen: form1 with its caption and icon, scaled by a whole number.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "play/compose.h"
#include "play/input.h"
#include "play/keys.h"
#include "play/screen_fit.h"
#include "play/window_pixels.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_KeyboardEvent;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;
struct SDL_Rect;

namespace play {

struct SdlDeleter {
  void operator()(SDL_Window* w) const;
  void operator()(SDL_Renderer* r) const;
  void operator()(SDL_Texture* t) const;
  void operator()(SDL_GameController* c) const;
};
template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// SDL's video subsystem, started for the window's lifetime.
struct SdlVideo {
  SdlVideo() = default;
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  ~SdlVideo();
  bool started = false;
};

class Window {
 public:
  // Opens the window centred, at `scale` (0: the largest whole scale that fits the screen's
  // usable area), in fullscreen if asked. Null, with a one-line reason, when there is no display.
  static std::unique_ptr<Window> open(int scale, bool fullscreen, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Appends the key presses and releases for the game that came since the last call, from the
  // keyboard and the pads. False once the window has been closed.
  bool poll(std::vector<KeyEvent>& keys);
  // What pauses and what a pad's buttons mean now (the game's state decides).
  void setRules(const InputRules& rules);
  // Paused: lost focus, or P.
  bool paused() const { return input_.paused(); }
  // Shows `shown` with the "PAUSED" sign over it until the pause ends, then appends the
  // releases of keys let go of meanwhile. False if the window was closed instead.
  bool waitWhilePaused(Frame shown, Composer& composer, std::vector<KeyEvent>& keys);
  // Shows what changed of the frame: the areas in `changed` (frame pixels), or the whole frame
  // when what the display shows can no longer be trusted (the window was just opened, exposed,
  // restored, or the message box was over it). Nothing at all when nothing changed.
  void present(const Frame& frame, std::span<const Rect> changed);
  // Waits until an event comes or `ms` have passed, and takes that event in: what it brings
  // for the game is handed over by the next poll. Where SDL would poll a pad every millisecond
  // while it waits it does not wait at all: a frame's sleep costs less.
  enum class Waited { cannot, timedOut, event };
  Waited waitForEvent(int ms);
  // The next present shows the whole frame; for anything that spoils what the display shows.
  void invalidate() { whole_ = true; }
  // The modal message box over `behind`: returns when OK is chosen (Return, Space, Escape, any
  // pad button or a click on OK); false if the window was closed instead. Its keys never reach
  // the game.
  // With closeAfterMs >= 0 the box also closes by itself after that long (watching a replay).
  bool messageBox(Frame behind, Composer& composer, const std::string& text,
                  const std::string& title, int closeAfterMs = -1);
  int scale() const { return scale_; }
  // Between the window and fullscreen (F11 or Alt+Enter do it from the keyboard). Back in a
  // window, the window has its former scale and place.
  void toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }

 private:
  Window() = default;
  void openRenderer();
  void presentThroughSurface(const Frame& frame, std::span<const Rect> changed, bool whole);
  // F11 or Alt+Enter, pressed: switches, and keeps the key's release from the game. True when
  // the key was one of them.
  bool fullscreenKey(const SDL_KeyboardEvent& key, int code);
  // A key event that only repeats what the display told already: dropped.
  bool echoedKey(const SDL_KeyboardEvent& key);
  // One event through the run time: keys and pads into the input, F11, focus, pads coming and
  // going.
  struct Handled {
    bool closed = false;
    bool redraw = false;     // exposed, resized, or switched to or from fullscreen
    int pressed = 0;         // the key pressed, if one was
    bool padButton = false;  // a pad button was pressed
  };
  Handled handle(const SDL_Event& e);
  void readPads();  // every pad's state, as keys, into the input
  void padAdded(int deviceIndex);
  void padRemoved(int instanceId);

  SdlVideo video_;  // first in, last out: everything below needs it
  SdlPtr<SDL_Window> window_;
  // Where the display can wait for its vertical blank, frames go through a renderer with vsync;
  // elsewhere (Xvfb, software-only displays) straight into the window's own surface.
  SdlPtr<SDL_Renderer> renderer_;
  SdlPtr<SDL_Texture> texture_;
  // Elsewhere the platform's own window pixels where it keeps them (X11), else SDL's surface.
  PlatformPixelsPtr platformPixels_;
  int scale_ = 1;
  bool fullscreen_ = false;
  bool saidCannotFill_ = false;  // that the display cannot show the window fullscreen
  // SDL's milliseconds: when each key (by scancode) was last pressed, and Alt last let go.
  static constexpr uint32_t kRepeatsNoSoonerMs = 100;  // Windows' shortest repeat delay is 250
  static constexpr uint32_t kChordSlackMs = 50;
  std::array<uint32_t, 512> pressedAt_{};
  uint32_t altUpAt_ = 0;
  FramePlace place_;  // where the last frame went, for mouse clicks
  std::vector<SdlPtr<SDL_GameController>> pads_;
  Input input_;
  bool whole_ = true;           // the display needs the whole frame
  bool closed_ = false;         // the window was closed (seen by a poll or a wait)
  std::vector<SDL_Rect> sent_;  // the window's areas sent in a present, kept for its storage
};

}  // namespace play
