// Replay files: a recorded session as text, read whole and checked before anything runs.
//
//   munyope-replay 1
//   seed 305419896
//   12 down 90
//   20 up 90
//   60 played
//   640 end
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/keys.h"

namespace session {

struct ReplayKey {
  int frame = 0;
  bool down = true;
  int code = 0;
};

struct Replay {
  std::vector<uint32_t> seeds;  // in file order, one for each seeding of the random source
  std::vector<ReplayKey> keys;  // frame numbers never go down
  std::optional<int> end;       // the `F end` line: playback stops when frame F begins
  std::optional<int> played;    // the highest `F played` line: frames 0 to F - 1 were played
  // A file cut short (a killed writer, a power cut) plays up to its last whole line: what was
  // left off, as a one-line note for the player; empty for a whole file.
  std::string cutShort;

  // The first frame that does not run: the end frame; without one, the frame after the last
  // key line or the highest `played` frame, whichever is later.
  int64_t stopFrame() const;
};

// Reads replay text. False, with "NAME:LINE: what is wrong", for anything that is not a
// well-formed replay. An unfinished last line that does not read, and a tail of NUL bytes with
// the unfinished line before it, are left off instead, and said in `cutShort`.
bool parseReplay(std::string_view text, const std::string& name, Replay& out, std::string& error);

// Far more than any session's file; anything larger is not a replay.
constexpr size_t kMaxReplayBytes = 64u << 20;

// Reads and parses the file PATH (a pipe too). False, with a one-line message, when it cannot
// be read or is not a well-formed replay; a file whose first item is not the header's is
// refused as soon as that shows, and one larger than kMaxReplayBytes once it gets there.
bool loadReplay(const std::string& path, Replay& out, std::string& error);

// Hands out a replay's key events frame by frame, and its seeds one by one.
class ReplayFeed {
 public:
  explicit ReplayFeed(const Replay& r) : r_(r) {}
  // Appends the key events of FRAME; frames are asked for in increasing order.
  void keysOf(int64_t frame, std::vector<forms::KeyEvent>& out);
  // The next seed, or nothing when all are taken.
  std::optional<uint32_t> nextSeed();
  // How far it has handed out: a copy put back with restore() hands out the same from there.
  struct Place {
    size_t key = 0;
    size_t seed = 0;
  };
  Place place() const { return {key_, seed_}; }
  const Replay& replay() const { return r_; }
  void restore(const Place& p) {
    key_ = p.key;
    seed_ = p.seed;
  }

 private:
  const Replay& r_;
  size_t key_ = 0;
  size_t seed_ = 0;
};

}  // namespace session
