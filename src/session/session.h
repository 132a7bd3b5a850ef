// One session: a game on the clock, fed keys frame by frame (the player's, the bot's or a
// replay's), with its seeds and its outputs (the recording, the trace, the frames: output.h). The
// window, headless runs, munyope-bot and the tests that play a replay run their frames through
// step(). What needs no seeds, recording or trace of a session drives the bare Clock (clock.h)
// itself: the bot's look-ahead in copies of the game, the game's own tests (tests/game_fixture.h)
// and the frame benchmark.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "forms/keys.h"
#include "game/game.h"
#include "session/clock.h"
#include "session/output.h"
#include "session/replay.h"

namespace session {

using forms::KeyEvent;

// "FILE: no seed left for the reset in frame N; ...".
std::string noSeedLeftMessage(const std::string& file, int64_t frame);

class Session {
 public:
  // What runs a frame without keys of its own: the message box, the window's text.
  struct Hooks {
    // The game-over box: shown (a window), or answered at once (headless, the bot).
    std::function<void(const std::string& text, const std::string& title)> messageBox;
    // Called once a frame has run: printed text that the frame covered is gone from the
    // window (draw::Composer::settleWindowText). Only where the window's text is drawn.
    std::function<void(game::Form&)> settle;
    // After every event procedure, once the outputs have it.
    std::function<void(const ClockEvent&)> afterEvent;
    // An output has just stopped (Output::failed); called once for each. The run decides: a
    // window plays on, a headless run stops.
    std::function<void(const Output&)> outputStopped;
  };

  // A session on G. Seeds come from `seeds` (the clock, or a counter), or from the replay when
  // one is watched; keys from step()'s caller, or from the replay. Every output, created
  // already, is handed the seeds, every event and every frame that runs to its end, in order.
  Session(game::Game& g, Hooks hooks, const Replay* replay, std::function<uint32_t()> seeds,
          Outputs outputs = {});
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The window-creation event, once, before frame 0.
  void start() { clock_.start(); }
  // One frame: the keys (a replay's own when one is watched), the timer ticks, then the
  // window's text settled.
  void step(std::span<const KeyEvent> keys = {});
  // The number of the next frame.
  int64_t next() const { return clock_.next(); }
  // The first frame that does not run: a replay's end, or never.
  int64_t stopFrame() const { return stop_; }
  bool over() const { return clock_.stopped() || next() >= stop_; }
  // Ends the session inside a frame too (the window was closed).
  void stop() { clock_.stop(); }
  bool watching() const { return feed_.has_value(); }

  // A watched session between two frames: the game, the clock, how far the replay has been
  // handed out. Put back with restore(), the session runs on from there exactly as it did
  // before (seeking: theatre.h). The game's copy holds none of the run time's calls.
  struct Snapshot {
    game::GameState s;
    game::Form f;
    int64_t next = 0;
    ReplayFeed::Place feed;
  };
  Snapshot snapshot() const;
  void restore(const Snapshot& snap);
  // Frames run quietly (a seek running on to its frame) show no message box and call no
  // afterEvent; the window's text is settled all the same, as it is part of what is shown.
  void setQuiet(bool quiet) { quiet_ = quiet; }
  // A rehearsal runs frames quietly for no one: the outputs are handed nothing, and it counts
  // for nothing in reached() (Theatre::survey, before the run is shown).
  void setRehearsal(bool on) {
    rehearsal_ = on;
    quiet_ = on;
  }
  bool hasOutputs() const { return !outputs_.empty(); }
  const game::Game& game() const { return g_; }
  // The outputs are of the run, each frame written once: they are handed a frame only the
  // first time it runs (a seek back runs frames again), and only frames FROM to TO - 1
  // (headless --from and --to). A frame not handed to them is still told (Output::unseen).
  void bound(int64_t from, int64_t to) {
    from_ = from;
    to_ = to;
  }
  // The first frame that has never run: the outputs have every frame before it.
  int64_t reached() const { return reached_; }
  // The player takes the watched game over where it stands: from now on the keys are the
  // step's caller's and the seeds SEEDS', and the run has no end. The keys the replay held
  // down are let go of first, in the player's first frame: the player holds none of them. The
  // outputs of the watched run end where they are (they never hold a frame twice); those
  // added later (addOutput) are the new run's.
  void takeOver(std::function<uint32_t()> seeds);
  // How much of the replay has been watched: its first `seeds` seeds and `keys` key lines.
  ReplayFeed::Place watched() const { return watched_; }
  // One that stopped already, in what it wrote before it was added (a take-over's recording in
  // the watched part), is said at once, as one that stops later is.
  void addOutput(std::unique_ptr<Output> out);
  // Every output writes out what it holds (a window's trace is followed live).
  void flush();
  // The session is over: every output writes its last, up to the next frame.
  void finish();
  const Outputs& outputs() const { return outputs_; }
  // The frame in which the game seeded its random source and the replay had no seed left: the
  // session ended there, the event that asked never reaching the trace (noSeedLeftMessage).
  std::optional<int64_t> noSeedLeft() const { return noSeedLeft_; }

 private:
  game::Game& g_;
  // Hands F to every output still writing, and says each that stops.
  template <class F>
  void toOutputs(F&& f);
  // Whether the outputs are handed what happens in the frame now running.
  bool writes() const {
    const int64_t frame = clock_.next();
    return !rehearsal_ && frame >= reached_ && frame >= from_ && frame < to_;
  }
  uint32_t takeSeed();
  Hooks hooks_;
  Outputs outputs_;
  Clock clock_;
  std::optional<ReplayFeed> feed_;
  int64_t stop_ = INT64_MAX;
  std::optional<int64_t> noSeedLeft_;
  std::vector<KeyEvent> keys_;
  std::function<uint32_t()> seeds_;
  std::vector<KeyEvent> letGo_;  // the replay's held keys, released when the player takes over
  bool quiet_ = false;
  bool rehearsal_ = false;
  int64_t reached_ = 0;
  int64_t from_ = 0, to_ = INT64_MAX;
  ReplayFeed::Place watched_;
};

}  // namespace session
