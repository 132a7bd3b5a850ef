/*
 * Surveys a watched run once and then seeks within it. survey() runs the whole replay as a
 * rehearsal, so no outputs are written and reached() does not move. It keeps a snapshot every
 * kEvery frames and compares the game before and after each frame to place the timeline's marks.
 * It then restores the session to where it started. seek() restores the nearest usable snapshot,
 * runs quietly up to the frame before the target, and runs the target frame itself loudly.
 */
#include "session/theatre.h"

#include <algorithm>
#include <array>

namespace session {

const char* markName(MarkKind kind) {
  // The names are indexed by the enum's value, so their order must match MarkKind's declaration
  // order.
  static constexpr std::array<const char*, 5> kNames = {"start", "boss", "power", "over", "ending"};
  return kNames[static_cast<size_t>(kind)];
}

Theatre::Theatre(Session& run) : run_(run) {}

namespace {

// What the marks are told from, as it stands between two frames.
struct Looked {
  bool intro, playing, ending, powered;
  double score;
  explicit Looked(const game::Game& g)
      : intro(g.f.Timer2.Interval != 0),
        playing(g.s.playing != 0),
        ending(g.f.Timer3.Interval != 0),
        powered(g.s.powered != 0),
        score(g.s.score) {}
};

// A boss comes while the score stands at 19, 39, 59, 79 or 99.
bool bossScore(double score) {
  // For example, 39 % 20 is 19, so it counts; 119 is past 99, so it does not.
  return score >= 19 && score <= 99 && static_cast<int>(score) % 20 == 19;
}

}  // namespace

void Theatre::survey() {
  const game::Game& g = run_.game();
  run_.setRehearsal(true);
  // Taken before any frame runs, so it can be restored at the end and stands in for the snapshot
  // list when no frame ran.
  const Session::Snapshot start = run_.snapshot();
  snaps_.clear();
  marks_.clear();
  while (!run_.over()) {
    if (run_.next() % kEvery == 0) snaps_.push_back(run_.snapshot());
    const Looked before(g);
    const int64_t frame = run_.next();
    run_.step();
    // With no seed left, the frame that asked never finished, so it is neither marked nor counted
    // in the length.
    if (run_.noSeedLeft()) break;
    const Looked after(g);
    // An intro timer that starts while no game is playing marks the start screen, not a restart
    // within play.
    if (!before.intro && after.intro && !after.playing) marks_.push_back({frame, MarkKind::start});
    if (after.score != before.score && bossScore(after.score))
      marks_.push_back({frame, MarkKind::boss});
    if (!before.powered && after.powered) marks_.push_back({frame, MarkKind::power});
    if (before.playing && !after.playing) marks_.push_back({frame, MarkKind::over});
    if (!before.ending && after.ending) marks_.push_back({frame, MarkKind::ending});
  }
  length_ = run_.noSeedLeft() ? *run_.noSeedLeft() : run_.next();
  if (snaps_.empty()) snaps_.push_back(start);
  run_.restore(start);
  run_.setRehearsal(false);
}

void Theatre::seek(int64_t frame) {
  if (length_ <= 0) return;
  frame = std::clamp<int64_t>(frame, 0, length_ - 1);
  if (frame == shown()) return;
  // The outputs hold every frame before reached(): the frames from there on are run for them.
  const int64_t from = run_.hasOutputs() ? std::min(frame, run_.reached()) : frame;
  const size_t k = std::min(static_cast<size_t>(from / kEvery), snaps_.size() - 1);
  const int64_t snapped = snaps_[k].next;
  // Only a target behind the current frame, or a snapshot ahead of it, needs a restore; otherwise
  // the run just goes on forward.
  if (run_.next() > frame || run_.next() < snapped) run_.restore(snaps_[k]);
  run_.setQuiet(true);
  while (run_.next() < frame && !run_.over()) run_.step();
  run_.setQuiet(false);
  // This runs the target frame itself, not quietly, so afterwards shown() is FRAME and its
  // game-over box appears.
  if (!run_.over()) run_.step();
}

}  // namespace session
