// Watching a replay in the window: the viewer's keys (the watched game's own keys are the
// viewer's), the mouse on the timeline and the page's controls, turned into the theatre's
// seeks and steps, the speed and the pause; how many frames each turn of the clock runs; and
// the timeline and what the page is told.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "draw/compose.h"
#include "forms/keys.h"
#include "platform/theatre.h"
#include "platform/window.h"
#include "session/theatre.h"

namespace app {

class Viewer {
 public:
  using Steady = std::chrono::steady_clock;

  Viewer(session::Theatre& theatre, int hz, double speed);

  // What the viewer asked for that is not the theatre's own to do.
  enum class Asked { nothing, takeOver };
  Asked key(const forms::KeyEvent& k, Steady::time_point now);
  Asked order(const platform::PageOrder& o);
  void pointer(const platform::Window::Pointer& p, Steady::time_point now);

  // The frames to run in this turn of the clock: by the speed, none while paused.
  int framesNow();
  // The run has played to its end (or --to): whether the watching ends there. It does, as it
  // always has, for a run watched without a viewer's key, click or page control; once the
  // viewer has used one, the end is a place to stand: it pauses there, and the watching goes
  // on till the window is closed.
  bool endsAtTheEnd();
  bool paused() const { return paused_; }
  double speed() const { return speed_; }
  // The timeline, while paused and for two seconds after a viewer's key or mouse move.
  std::optional<draw::Timeline> timeline(Steady::time_point now) const;
  // Tells the page what a viewer sees, when it changed.
  void tellPage();

 private:
  void seek(int64_t frame);
  void step(int by);
  void faster(int by);

  session::Theatre& theatre_;
  const int hz_;
  double speed_;
  bool paused_ = false;
  bool used_ = false;  // a viewer's key, click or page control has done something
  bool shift_ = false;
  bool dragging_ = false;
  double credit_ = 0;  // frames owed at a speed below 1, or beyond the whole ones above it
  Steady::time_point shownUntil_{};
  std::optional<platform::TheatreView> told_;
};

}  // namespace app
