// The game in a window: play, play and record, or watch a replay at the clock's own speed.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>

#include "clock.h"
#include "console.h"
#include "pace.h"
#include "play/compose.h"
#include "play/damage.h"
#include "play/window.h"
#include "recorder.h"
#include "report.h"
#include "run.h"
#include "trace.h"

namespace app {

namespace {

using Steady = std::chrono::steady_clock;

// How long a replay leaves the game-over box up before answering it itself.
constexpr int kReplayBoxMs = 1500;

// With every timer stopped (the title card, the last card of the ending) a frame without keys
// runs nothing at all.
bool waitsForAKey(const game::Game& g) {
  return g.f.Timer1.Interval == 0 && g.f.Timer2.Interval == 0 && g.f.Timer3.Interval == 0;
}

uint32_t clockSeed() {
  return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

int runWindow(const Options& o) {
  std::string error;
  std::optional<Replay> replay;
  if (!o.replay.empty() && !loadReplay(o.replay, replay.emplace(), error)) return fail(2, error);
  if (replay && !replay->cutShort.empty()) note(replay->cutShort);
  auto text = play::Text::open(error);
  if (!text) return fail(1, error);
  play::Composer composer(*text);
  auto window = play::Window::open(o.scale, o.fullscreen, error);
  if (!window) return fail(1, error);
  quitOnHangup();
  // The outputs are created only once the window is up: a start that fails (no display, no
  // font) leaves an existing recording or trace as it was.
  std::unique_ptr<Recorder> recorder;
  if (!o.record.empty() && !(recorder = Recorder::open(o.record, error))) return fail(1, error);
  std::unique_ptr<TraceWriter> trace;
  if (!o.trace.empty() && !(trace = TraceWriter::open(o.trace, error))) return fail(1, error);

  auto g = std::make_unique<game::Game>();
  Clock clock(*g, [&](const ClockEvent& e) {
    const std::string_view event = e.name;
    if (recorder && (event == "keydown" || event == "keyup"))
      recorder->key(e.frame, event == "keydown", e.code);
    if (trace) trace->write(e, *g);
  });
  // The frame is composed again only when something drawn changed, and only what changed is sent.
  play::Damage damage(composer);
  // The run time's own notice over the game, once an output has stopped (a full disk, a closed
  // pipe): drawn over the frame whenever it is composed, so it stays up.
  std::string sign;
  auto update = [&]() -> std::span<const play::Rect> {
    const std::span<const play::Rect> changed = damage.update(g->f);
    if (!sign.empty() && !changed.empty())
      composer.drawSign(damage.frame(), sign, play::Frame::H - 30);
    return changed;
  };
  bool resync = false;
  std::optional<ReplayFeed> feed;
  if (replay) {
    feed.emplace(*replay);
    seedFromReplay(g->f, *feed, [&clock] { return clock.next(); });
  } else {
    g->f.rt.takeSeed = [&recorder] {
      const uint32_t seed = clockSeed();
      if (recorder) recorder->seed(seed);
      return seed;
    };
  }
  g->f.rt.msgBox = [&](const std::string& body, const std::string& title) {
    clock.noteMessageBox(body, title);
    update();  // the picture as it stands, the explosion on the hero included; the
               // window shows it whole with the box, and whole again after it
    if (!window->messageBox(damage.frame(), composer, body, title, replay ? kReplayBoxMs : -1))
      clock.stop();
    resync = true;  // the clock stood still while the box was open
  };

  const int64_t stop = replay ? replay->stopFrame() : INT64_MAX;
  const auto period =
      std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / o.hz));
  auto due = Steady::now();
  std::vector<play::KeyEvent> keys;
  int status = 0;
  int64_t playedMark = 0;
  // An output that fails stops alone, said at once in one line and on the sign; the game plays
  // on, every other output goes on whole, and the program ends with status 1.
  bool traceStopped = false, recordingStopped = false;
  auto stopped = [&](bool& said, const std::string& message, const std::string& signText) {
    said = true;
    status = fail(1, message);
    if (!sign.empty()) return;
    sign = signText;
    damage.invalidate();  // the sign comes: the next frame is shown whole
  };
  try {
    clock.start();
    while (!clock.stopped() && clock.next() < stop) {
      keys.clear();
      // In a game P pauses; on the title card it starts one, as any key (or pad button) does.
      const bool inGame = g->s.playing != 0;
      window->setRules(
          {.focusPauses = !replay, .pauseKeyPauses = replay || inGame, .anyButtonFires = !inGame});
      if (!window->poll(keys)) break;
      if (window->paused()) {
        // The clock stands still as under the game-over box: no tick, no frame, no catch-up.
        update();
        if (!window->waitWhilePaused(damage.frame(), composer, keys)) break;
        resync = true;
      }
      if (feed) {
        keys.clear();  // the viewer's own keys never reach a replay
        feed->keysOf(clock.next(), keys);
      }
      clock.frame(keys);
      if (clock.stopped()) break;
      // In a window the trace can be followed live.
      if (trace && !traceStopped && !trace->flush(error))
        stopped(traceStopped, error, "Trace stopped: " + trace->reason());
      if (recorder) {
        if (clock.next() - playedMark >= o.hz) recorder->played(playedMark = clock.next());
        if (recorder->failed() && !recordingStopped) {
          recorder->ok(error);
          stopped(recordingStopped, error, "Recording stopped: " + recorder->reason());
        }
      }
      composer.settleWindowText(g->f);
      const std::span<const play::Rect> changed = update();
      window->present(damage.frame(), changed);

      due += period;
      const auto now = Steady::now();
      if (resync || now - due > 4 * period) {
        due = now;  // never a burst of catch-up frames
        resync = false;
        waitUntil(due);  // at once; in the browser the page still gets its turn
        continue;
      }
      if (!feed && waitsForAKey(*g)) {
        // Until a key comes no frame changes anything: wait for it (a second at most) instead
        // of waking every frame, then run the frames waited through as the empty frames they
        // would have been. The frame the key belongs to runs at once rather than at its turn:
        // nothing on a still picture keeps time, and so the key is on the screen now.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            due + std::chrono::seconds(1) - now);
        const play::Window::Waited waited = window->waitForEvent(static_cast<int>(ms.count()));
        if (waited != play::Window::Waited::cannot) {
          const auto woke = Steady::now();
          for (; due <= woke && clock.next() < stop; due += period) clock.frame({});
          if (waited == play::Window::Waited::event) due = woke;
        }
      }
      waitUntil(due);
    }
  } catch (const NoSeedLeft& e) {
    status = fail(2, noSeedLeftMessage(o.replay, e.frame));
  }
  if (recorder && !recordingStopped) {
    if (!recorder->failed()) recorder->end(clock.next());
    if (!recorder->ok(error)) status = fail(1, error);
  }
  if (trace && !traceStopped && !trace->flush(error)) status = fail(1, error);
  return status;
}

}  // namespace app
