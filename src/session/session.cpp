#include "session/session.h"

#include <set>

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
      clock_(g,
             [this](const ClockEvent& e) {
               if (noSeedLeft_) return;  // the session ended inside this event
               if (writes()) toOutputs([&](Output& o) { o.event(e, g_); });
               if (hooks_.afterEvent && !quiet_) hooks_.afterEvent(e);
             }),
      seeds_(std::move(seeds)) {
  if (replay) {
    feed_.emplace(*replay);
    stop_ = replay->stopFrame();
  }
  g.f.rt.takeSeed = [this] { return takeSeed(); };
  g.f.rt.msgBox = [this](const std::string& text, const std::string& title) {
    if (noSeedLeft_) return;
    clock_.noteMessageBox(text, title);
    if (hooks_.messageBox && !quiet_) hooks_.messageBox(text, title);
  };
}

// With no seed left the session ends where it stands. The event procedure that asked runs to
// its end on seed 0, unseen: no trace, no box and no frame of it (a run stops when the session
// is over). An exception would say the same, but in the page it cannot be caught once the
// program has waited for the browser.
uint32_t Session::takeSeed() {
  std::optional<uint32_t> seed;
  if (feed_)
    seed = feed_->nextSeed();
  else
    seed = seeds_ ? seeds_() : 0;
  if (!seed) {
    if (!noSeedLeft_) noSeedLeft_ = clock_.next();
    clock_.stop();
    return 0;
  }
  if (writes()) toOutputs([&](Output& o) { o.seed(*seed); });
  return *seed;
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
  } else if (!letGo_.empty()) {
    letGo_.insert(letGo_.end(), keys.begin(), keys.end());
    keys_ = std::move(letGo_);
    letGo_.clear();
    keys = keys_;
  }
  const int64_t frame = clock_.next();
  const bool written = writes();
  clock_.frame(keys);
  if (noSeedLeft_) return;
  if (hooks_.settle) hooks_.settle(g_.f);
  if (feed_) watched_ = feed_->place();
  if (clock_.stopped()) return;
  if (!rehearsal_) reached_ = std::max(reached_, frame + 1);
  if (rehearsal_) return;
  if (written)
    toOutputs([&](Output& o) { o.frameRun(frame, g_); });
  else
    toOutputs([&](Output& o) { o.unseen(frame, g_); });
}

Session::Snapshot Session::snapshot() const {
  Snapshot snap{g_.s, g_.f, clock_.next(), feed_ ? feed_->place() : ReplayFeed::Place{}};
  snap.f.rt.takeSeed = nullptr;  // the session's own, put back by restore
  snap.f.rt.msgBox = nullptr;
  return snap;
}

void Session::restore(const Snapshot& snap) {
  forms::Services rt = std::move(g_.f.rt);
  g_.s = snap.s;
  g_.f = snap.f;
  g_.f.rt.takeSeed = std::move(rt.takeSeed);
  g_.f.rt.msgBox = std::move(rt.msgBox);
  clock_.restore(snap.next);
  if (feed_) {
    feed_->restore(snap.feed);
    watched_ = snap.feed;
  }
  noSeedLeft_.reset();
}

void Session::takeOver(std::function<uint32_t()> seeds) {
  finish();  // the watched run's outputs end here
  outputs_.clear();
  if (feed_) {
    std::set<int> held;
    const std::vector<ReplayKey>& keys = feed_->replay().keys;
    for (size_t k = 0; k < watched_.key && k < keys.size(); ++k) {
      if (keys[k].down)
        held.insert(keys[k].code);
      else
        held.erase(keys[k].code);
    }
    for (const int code : held) letGo_.push_back({false, code});
  }
  feed_.reset();
  seeds_ = std::move(seeds);
  stop_ = INT64_MAX;
  reached_ = clock_.next();
  from_ = 0;
  to_ = INT64_MAX;
}

void Session::addOutput(std::unique_ptr<Output> out) {
  outputs_.push_back(std::move(out));
  const Output& added = *outputs_.back();
  if (added.failed() && hooks_.outputStopped) hooks_.outputStopped(added);
}

void Session::flush() {
  toOutputs([](Output& o) { o.flush(); });
}

void Session::finish() {
  toOutputs([this](Output& o) { o.end(clock_.next()); });
}

}  // namespace session
