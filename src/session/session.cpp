#include "session/session.h"

namespace session {

std::string noSeedLeftMessage(const std::string& file, int64_t frame) {
  return file + ": no seed left for the reset in frame " + std::to_string(frame) +
         "; add a 'seed N' line for it";
}

Session::Session(game::Game& g, Hooks hooks, const Replay* replay, std::function<uint32_t()> seeds,
                 Recorder* recorder, TraceWriter* trace)
    : g_(g),
      hooks_(std::move(hooks)),
      recorder_(recorder),
      trace_(trace),
      clock_(g, [this](const ClockEvent& e) {
        if (noSeedLeft_) return;  // the session ended inside this event
        if (recorder_ && isKey(e.kind))
          recorder_->key(e.frame, e.kind == EventKind::keyDown, e.code);
        if (trace_) trace_->write(e, g_);
        if (hooks_.afterEvent) hooks_.afterEvent(e);
      }) {
  if (replay) {
    feed_.emplace(*replay);
    stop_ = replay->stopFrame();
    // With no seed left the session ends where it stands. The event procedure that asked
    // runs to its end on seed 0, unseen: no trace, no box and no frame of it (a run stops when
    // the session is over). An exception would say the same, but in the page it cannot be
    // caught once the program has waited for the browser.
    g.f.rt.takeSeed = [this]() -> uint32_t {
      if (auto s = feed_->nextSeed()) return *s;
      if (!noSeedLeft_) noSeedLeft_ = clock_.next();
      clock_.stop();
      return 0;
    };
  } else {
    g.f.rt.takeSeed = [this, seeds = std::move(seeds)] {
      const uint32_t seed = seeds ? seeds() : 0;
      if (recorder_) recorder_->seed(seed);
      return seed;
    };
  }
  g.f.rt.msgBox = [this](const std::string& text, const std::string& title) {
    if (noSeedLeft_) return;
    clock_.noteMessageBox(text, title);
    if (hooks_.messageBox) hooks_.messageBox(text, title);
  };
}

void Session::step(std::span<const KeyEvent> keys) {
  if (feed_) {
    keys_.clear();
    feed_->keysOf(clock_.next(), keys_);  // the viewer's own keys never reach a replay
    keys = keys_;
  }
  clock_.frame(keys);
  if (hooks_.settle && !noSeedLeft_) hooks_.settle(g_.f);
}

}  // namespace session
