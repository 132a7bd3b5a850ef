// The game clock: fixed frames, each running this frame's key events and then one tick of
// every running timer. The same clock runs every game: inside a session (session.h) for the
// window, headless runs and munyope-bot, bare for the bot's look-ahead and the game's tests.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "forms/keys.h"
#include "game/game.h"

namespace session {

struct MessageBoxShown {
  std::string text;
  std::string title;
};

// The event procedures the clock runs: the window's creation, a key's press and release, and
// the tick of each timer (play, intro, ending).
enum class EventKind { init, keyDown, keyUp, tick1, tick2, tick3 };

// Their names in the trace, in the order above.
inline constexpr std::array<const char*, 6> kEventNames = {"init",  "keydown", "keyup",
                                                           "tick1", "tick2",   "tick3"};
static_assert(kEventNames.size() == static_cast<size_t>(EventKind::tick3) + 1);

constexpr const char* eventName(EventKind k) {
  return kEventNames[static_cast<size_t>(k)];
}

constexpr bool isKey(EventKind k) {
  return k == EventKind::keyDown || k == EventKind::keyUp;
}

// One event procedure that has just returned.
struct ClockEvent {
  int64_t frame;                           // the creation event is frame 0
  EventKind kind;                          // which procedure it was
  int code;                                // the key code of a key event, else 0
  std::span<const MessageBoxShown> boxes;  // message boxes shown during it
};

class Clock {
 public:
  // Called after every event procedure returns.
  using AfterEvent = std::function<void(const ClockEvent&)>;

  explicit Clock(game::Game& g, AfterEvent after = {}) : g_(g), after_(std::move(after)) {}
  // The same with only the frame, the event's kind and the key code.
  Clock(game::Game& g, std::function<void(int64_t frame, EventKind kind, int code)> after)
      : g_(g), after_([after = std::move(after)](const ClockEvent& e) {
          if (after) after(e.frame, e.kind, e.code);
        }) {}

  // The window-creation event, once, before frame 0.
  void start();
  // Runs the next frame: its key events in order, then the timer ticks.
  void frame(std::span<const forms::KeyEvent> keys);
  // The number of the next frame to run (frames count from 0).
  int64_t next() const { return next_; }
  // Stops the clock at once, inside a frame too (the window was closed).
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }
  // Back (or on) to a frame between two frames: NEXT is the next to run. The game is put back
  // by its owner, who took a copy of it there.
  void restore(int64_t next) {
    next_ = next;
    stopped_ = false;
    boxes_.clear();
  }
  // The run time's message box calls this, so that the event it was shown in reports it.
  void noteMessageBox(const std::string& text, const std::string& title) {
    boxes_.push_back({text, title});
  }

 private:
  // One tick of a timer that was running when the timer step began and still is.
  void tick(bool wasRunning, const forms::Timer& timer,
            void (*procedure)(game::GameState&, game::Form&), EventKind kind);
  void after(EventKind kind, int code = 0) {
    if (after_) after_(ClockEvent{next_, kind, code, boxes_});
    boxes_.clear();
  }
  game::Game& g_;
  AfterEvent after_;
  std::vector<MessageBoxShown> boxes_;
  int64_t next_ = 0;
  bool stopped_ = false;
};

}  // namespace session
