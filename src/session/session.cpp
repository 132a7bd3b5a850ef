#include "session/session.h"

namespace session {

std::string noSeedLeftMessage(const std::string& file, int64_t frame) {
  return file + ": no seed left for the reset in frame " + std::to_string(frame) +
         "; add a 'seed N' line for it";
}

Session::Session(game::Game& g, Hooks hooks, const Replay* replay, std::function<uint32_t()> seeds,
                 Outputs outputs)
    : g_(g),
      hooks_(std::move(hooks)),
      outputs_(std::move(outputs)),
      clock_(g, [this](const ClockEvent& e) {
        if (noSeedLeft_) return;  // the session ended inside this event
        toOutputs([&](Output& o) { o.event(e, g_); });
        if (hooks_.afterEvent) hooks_.afterEvent(e);
      }) {
  if (replay) {
    feed_.emplace(*replay);
    stop_ = replay->stopFrame();
  }
  // With no seed left the session ends where it stands. The event procedure that asked runs to
  // its end on seed 0, unseen: no trace, no box and no frame of it (a run stops when the session
  // is over). An exception would say the same, but in the page it cannot be caught once the
  // program has waited for the browser.
  g.f.rt.takeSeed = [this, seeds = std::move(seeds)]() -> uint32_t {
    std::optional<uint32_t> seed;
    if (feed_)
      seed = feed_->nextSeed();
    else
      seed = seeds ? seeds() : 0;
    if (!seed) {
      if (!noSeedLeft_) noSeedLeft_ = clock_.next();
      clock_.stop();
      return 0;
    }
    toOutputs([&](Output& o) { o.seed(*seed); });
    return *seed;
  };
  g.f.rt.msgBox = [this](const std::string& text, const std::string& title) {
    if (noSeedLeft_) return;
    clock_.noteMessageBox(text, title);
    if (hooks_.messageBox) hooks_.messageBox(text, title);
  };
}

template <class F>
void Session::toOutputs(F&& f) {
  for (const std::unique_ptr<Output>& o : outputs_) {
    if (o->failed()) continue;
    f(*o);
    if (o->failed() && hooks_.outputStopped) hooks_.outputStopped(*o);
  }
}

void Session::step(std::span<const KeyEvent> keys) {
  if (feed_) {
    keys_.clear();
    feed_->keysOf(clock_.next(), keys_);  // the viewer's own keys never reach a replay
    keys = keys_;
  }
  const int64_t frame = clock_.next();
  clock_.frame(keys);
  if (noSeedLeft_) return;
  if (hooks_.settle) hooks_.settle(g_.f);
  if (!clock_.stopped()) toOutputs([&](Output& o) { o.frameRun(frame, g_); });
}

void Session::flush() {
  toOutputs([](Output& o) { o.flush(); });
}

void Session::finish() {
  toOutputs([this](Output& o) { o.end(clock_.next()); });
}

}  // namespace session
