// Watching a replay anywhere in it: the whole run is looked over once, quietly, before it is
// shown (its length, the marks of what happens in it, and a snapshot of the session every
// kEvery frames), so that any frame can be shown at once, exactly as watching from the start
// shows it: its state, its pixels, its window text and its game-over box.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "session/session.h"

namespace session {

// What happens in a run, for the timeline's marks.
enum class MarkKind { start, boss, power, over, ending };
// Its name as the page has it: "start", "boss", "power", "over", "ending".
const char* markName(MarkKind kind);

struct Mark {
  int64_t frame;  // the frame in which it happens
  MarkKind kind;
  bool operator==(const Mark&) const = default;
};

class Theatre {
 public:
  // A snapshot every this many frames: a seek runs at most this many frames.
  static constexpr int64_t kEvery = 64;

  // Over RUN, a session watching a replay that has just started (start()).
  explicit Theatre(Session& run);
  Theatre(const Theatre&) = delete;
  Theatre& operator=(const Theatre&) = delete;

  // Runs the whole replay quietly, writing nothing, then puts the session back where it stood.
  void survey();
  // The frames that can be shown: 0 .. length() - 1 (where the replay stops, or where its
  // seeds run out).
  int64_t length() const { return length_; }
  // Shows no frame from TO on (--to in a window).
  void limit(int64_t to) { length_ = std::min(length_, to); }
  const std::vector<Mark>& marks() const { return marks_; }
  // The frame shown: the last that ran; -1 before frame 0.
  int64_t shown() const { return run_.next() - 1; }
  // Shows FRAME (clamped into the run): the session as it stands after that frame, reached by
  // watching from the start. The frames run on the way are quiet; the frame itself is not (its
  // game-over box shows). The outputs are handed every frame once, in order: a seek past the
  // first frame never run runs every frame up to it.
  void seek(int64_t frame);

 private:
  void noteMarks(const game::Game& before, const game::Game& after, int64_t frame);

  Session& run_;
  std::vector<Session::Snapshot> snaps_;  // snaps_[k]: the session before frame k * kEvery
  std::vector<Mark> marks_;
  int64_t length_ = 0;
};

}  // namespace session
