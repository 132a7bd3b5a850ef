#include "session/session.h"

#include <string_view>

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
        const std::string_view event = e.name;
        if (recorder_ && (event == "keydown" || event == "keyup"))
          recorder_->key(e.frame, event == "keydown", e.code);
        if (trace_) trace_->write(e, g_);
        if (hooks_.afterEvent) hooks_.afterEvent(e);
      }) {
  if (replay) {
    feed_.emplace(*replay);
    stop_ = replay->stopFrame();
    g.f.rt.takeSeed = [this]() -> uint32_t {
      if (auto s = feed_->nextSeed()) return *s;
      throw NoSeedLeft{clock_.next()};
    };
  } else {
    g.f.rt.takeSeed = [this, seeds = std::move(seeds)] {
      const uint32_t seed = seeds ? seeds() : 0;
      if (recorder_) recorder_->seed(seed);
      return seed;
    };
  }
  g.f.rt.msgBox = [this](const std::string& text, const std::string& title) {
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
  if (hooks_.settle) hooks_.settle(g_.f);
}

}  // namespace session
