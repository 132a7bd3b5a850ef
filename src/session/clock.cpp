#include "session/clock.h"

namespace session {

void Clock::start() {
  game::Form_Initialize(g_.s, g_.f);
  after(EventKind::init);
}

void Clock::tick(bool wasRunning, const forms::Timer& timer,
                 void (*procedure)(game::GameState&, game::Form&), EventKind kind) {
  if (!wasRunning || timer.Interval == 0 || stopped_) return;
  procedure(g_.s, g_.f);
  after(kind);
}

void Clock::frame(std::span<const forms::KeyEvent> keys) {
  for (const forms::KeyEvent& k : keys) {
    if (stopped_) return;
    int code = k.code;
    if (k.down) {
      game::Form_KeyDown(g_.s, g_.f, code);
      after(EventKind::keyDown, k.code);
    } else {
      game::Form_KeyUp(g_.s, g_.f, code);
      after(EventKind::keyUp, k.code);
    }
  }
  // Only timers running when this step begins tick now; one started by a tick waits a frame,
  // one stopped by an earlier tick does not tick.
  const bool running1 = g_.f.Timer1.Interval != 0;
  const bool running2 = g_.f.Timer2.Interval != 0;
  const bool running3 = g_.f.Timer3.Interval != 0;
  tick(running1, g_.f.Timer1, game::Timer1_Timer, EventKind::tick1);
  tick(running2, g_.f.Timer2, game::Timer2_Timer, EventKind::tick2);
  tick(running3, g_.f.Timer3, game::Timer3_Timer, EventKind::tick3);
  ++next_;
}

}  // namespace session
