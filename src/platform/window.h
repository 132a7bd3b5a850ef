// The game's window on screen: form1 with its caption and icon, scaled by a whole number. It
// holds SDL's video (sdl_video.h), the pads (pads.h), the key filter (key_filter.h), what reaches
// the game (input.h) and the presenter chosen when it opens (presenter.h); it alone draws the
// run time's signs and the modal loops' drawing over the game's frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "draw/compose.h"
#include "draw/screen_fit.h"
#include "forms/keys.h"
#include "platform/input.h"
#include "platform/key_filter.h"
#include "platform/pads.h"
#include "platform/presenter.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_ptr.h"
#include "platform/sdl_video.h"
#include "settings/settings.h"

struct SDL_KeyboardEvent;
union SDL_Event;

namespace platform {

using draw::Composer;
using draw::Frame;
using draw::FramePlace;
using draw::Rect;

class Window {
 public:
  // Opens the window centred, at `scale` (0: the largest whole scale that fits the screen's
  // usable area), in fullscreen if asked. Null, with a one-line reason, when there is no display.
  // Signs and the message box are drawn with `composer`. At `place`, if one is kept.
  static std::unique_ptr<Window> open(int scale, bool fullscreen, Composer& composer,
                                      std::string& error,
                                      std::optional<settings::Place> place = std::nullopt);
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
  // Shows the frame with the "PAUSED" sign over it until the pause ends, then appends the
  // releases of keys let go of meanwhile. False if the window was closed instead.
  bool waitWhilePaused(const Frame& frame, std::vector<KeyEvent>& keys);
  // Shows what changed of the frame: the areas in `changed` (frame pixels), or the whole frame
  // when what the display shows can no longer be trusted (the window was just opened, exposed,
  // restored, or the message box was over it). Nothing at all when nothing changed. The keys
  // screen opened by a later poll is drawn over this frame: it must outlive those polls.
  void present(const Frame& frame, std::span<const Rect> changed);
  // Waits until an event comes or `ms` have passed, and takes that event in: what it brings
  // for the game is handed over by the next poll. Where SDL would poll a pad every millisecond
  // while it waits it does not wait at all: a frame's sleep costs less.
  enum class Waited { cannot, timedOut, event };
  Waited waitForEvent(int ms);
  // The next present shows the whole frame; for anything that spoils what the display shows.
  void invalidate() { whole_ = true; }
  // The modal message box over the frame: returns when OK is chosen (Return, Space, Escape,
  // any pad button or a click on OK); false if the window was closed instead. Its keys never
  // reach the game. With closeAfterMs >= 0 the box also closes by itself after that long
  // (watching a replay).
  bool messageBox(const Frame& frame, const std::string& text, const std::string& title,
                  int closeAfterMs = -1);
  // The run time's own notice at the bottom of the window, shown over every frame from now on
  // ("Recording stopped: ..."); empty for none.
  void setSign(std::string text);
  const std::string& sign() const { return over_.sign; }
  // The timeline over the frame's foot while a replay is watched; nothing for none.
  void setTimeline(std::optional<draw::Timeline> timeline);
  // The mouse over the frame since the last call: where it is (frame pixels), whether it moved,
  // whether its left button went down, and whether that button is held.
  struct Pointer {
    int x = 0, y = 0;
    bool moved = false, pressed = false, held = false;
  };
  Pointer takePointer();
  int scale() const { return scale_; }
  // Between the window and fullscreen (F11 or Alt+Enter do it from the keyboard). Back in a
  // window, the window has its former scale and place.
  void toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }

  // The player's keys, pad buttons and whether losing the focus pauses, from now on.
  void useSettings(const settings::Settings& s);
  // The settings as the window has them now: those used, with fullscreen, the scale and the
  // window's place as they stand.
  settings::Settings settings() const;
  // Called when the keys screen has changed the keys or the pad's buttons.
  void onKeysChosen(std::function<void()> f) { keysChosen_ = std::move(f); }
  // The keys screen (F1, on the title card or paused) over the frame: each action with its
  // keys, one chosen with the arrows; Return and a key adds it, Delete clears, Esc leaves.
  // Nothing reaches the game meanwhile. False if the window was closed instead.
  bool chooseKeys(const Frame& frame);

 private:
  explicit Window(Composer& composer) : composer_(composer) {}
  // The window itself, centred on the screen's usable area at `scale` (0: the largest that fits).
  bool create(int scale, std::string& error);
  // One event through the run time: keys and pads into the input, F11, focus, pads coming and
  // going.
  struct Handled {
    bool closed = false;
    bool redraw = false;      // exposed, resized, or switched to or from fullscreen
    int pressed = 0;          // the key pressed, if one was
    bool padButton = false;   // a pad button was pressed
    bool keysScreen = false;  // F1 asked for the keys screen
  };
  Handled handle(const SDL_Event& e);
  void windowEvent(int event, Handled& h);
  void key(const SDL_KeyboardEvent& key, Handled& h);
  void readPads();  // every pad's state, as keys, into the input
  void mouse(const SDL_Event& e);
  // An event handled outside a modal loop: the window closed, or the keys screen asked for.
  void took(const Handled& h);
  void moved(int x, int y);  // the window moved, to X Y on the screen
  // One key or pad button on the keys screen; false when it leaves the screen.
  bool screenKey(int sdlKey, bool alt);
  void screenButton(int button);
  void drawKeysScreen(Frame& out);
  // What the run time shows over the game's frame while a modal loop runs.
  enum class Modal { none, paused, box, keys };
  // The frame as shown: the game's, or a copy of it with the sign and the modal loop's
  // drawing over it. The one place where the run time draws over the frame.
  const Frame& shown(const Frame& frame, std::span<const Rect>& changed);

  SdlVideo video_;  // first in, last out: everything below needs it
  Composer& composer_;
  SdlPtr<SDL_Window> window_;
  std::unique_ptr<Presenter> presenter_;  // chosen when the window opens
  int scale_ = 1;
  bool fullscreen_ = false;
  bool saidCannotFill_ = false;  // that the display cannot show the window fullscreen
  KeyFilter keyFilter_;
  KeyMap keyMap_;
  settings::Settings chosen_ = settings::defaults();  // what useSettings was given, and changed
  std::function<void()> keysChosen_;
  const Frame* lastFrame_ = nullptr;  // the frame last shown, for the keys screen over it
  // The window's place: where it was asked to open, how far the window manager put it from
  // there (its title bar), and where it is now if it was moved since.
  std::optional<settings::Place> askedPlace_, offset_, movedTo_;
  Pads pads_;
  Input input_;
  bool whole_ = true;    // the display needs the whole frame: the one "redraw whole" flag
  bool closed_ = false;  // the window was closed (seen by a poll or a wait)
  Pointer pointer_;
  // What the run time draws over the game's frame, in shown().
  struct Over {
    std::string sign;  // the run time's notice, over every frame
    std::optional<draw::Timeline> timeline;
    Modal modal = Modal::none;
    std::string boxText, boxTitle;
    draw::MessageBoxLayout box;    // where the box's OK button is
    std::unique_ptr<Frame> frame;  // the game's frame with all that over it
    std::vector<Rect> changed;     // the areas sent: the game's, and the sign's
    int row = 0;                   // the keys screen's chosen row: an action, or the pad
    bool waiting = false;          // for the key (or pad button) to add to it
    std::string said;              // the keys screen's last word
  } over_;
};

}  // namespace platform
