// The game in a window: play, play and record, or watch a replay at the clock's own speed.
#include <chrono>
#include <cstdio>
#include <optional>

#include "app/report.h"
#include "app/run.h"
#include "draw/compose.h"
#include "draw/damage.h"
#include "platform/console.h"
#include "platform/font_lookup.h"
#include "platform/output_file.h"
#include "platform/pace.h"
#include "platform/window.h"
#include "session/session.h"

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
  std::optional<session::Replay> replay;
  if (!o.replay.empty() && !session::loadReplay(o.replay, replay.emplace(), error))
    return fail(2, error);
  if (replay && !replay->cutShort.empty()) note(replay->cutShort);
  auto text = platform::openText(error);
  if (!text) return fail(1, error);
  draw::Composer composer(*text);
  auto window = platform::Window::open(o.scale, o.fullscreen, composer, error);
  if (!window) return fail(1, error);
  platform::quitOnHangup();
  // The outputs are created only once the window is up: a start that fails (no display, no
  // font) leaves an existing recording or trace as it was.
  std::unique_ptr<session::Recorder> recorder;
  if (!o.record.empty() &&
      !(recorder = session::Recorder::open(o.record, error, platform::kOutputFiles)))
    return fail(1, error);
  std::unique_ptr<session::TraceWriter> trace;
  if (!o.trace.empty() &&
      !(trace = session::TraceWriter::open(o.trace, error, platform::kOutputFiles)))
    return fail(1, error);

  auto g = std::make_unique<game::Game>();
  // The frame is composed again only when something drawn changed, and only what changed is sent.
  draw::Damage damage(composer);
  bool resync = false;
  session::Session::Hooks hooks;
  std::optional<session::Session> run;
  hooks.messageBox = [&](const std::string& body, const std::string& title) {
    damage.update(g->f);  // the picture as it stands, the explosion on the hero included
    if (!window->messageBox(damage.frame(), body, title, replay ? kReplayBoxMs : -1)) run->stop();
    resync = true;  // the clock stood still while the box was open
  };
  hooks.settle = [&composer](game::Form& f) { composer.settleWindowText(f); };
  run.emplace(*g, std::move(hooks), replay ? &*replay : nullptr, clockSeed, recorder.get(),
              trace.get());

  const auto period =
      std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / o.hz));
  auto due = Steady::now();
  std::vector<forms::KeyEvent> keys;
  int status = 0;
  int64_t playedMark = 0;
  // An output that fails stops alone, said at once in one line and on the run time's sign; the
  // game plays on, every other output goes on whole, and the program ends with status 1.
  bool traceStopped = false, recordingStopped = false;
  auto stopped = [&](bool& said, const std::string& message, const std::string& signText) {
    said = true;
    status = fail(1, message);
    if (window->sign().empty()) window->setSign(signText);
  };
  run->start();
  while (!run->over()) {
    keys.clear();
    window->setRules(platform::inputRules(g->s, run->watching()));
    if (!window->poll(keys)) break;
    if (window->paused()) {
      // The clock stands still as under the game-over box: no tick, no frame, no catch-up.
      damage.update(g->f);
      if (!window->waitWhilePaused(damage.frame(), keys)) break;
      resync = true;
    }
    run->step(keys);
    if (run->over()) break;
    // In a window the trace can be followed live.
    if (trace && !traceStopped && !trace->flush(error))
      stopped(traceStopped, error, "Trace stopped: " + trace->reason());
    if (recorder) {
      if (run->next() - playedMark >= o.hz) recorder->played(playedMark = run->next());
      if (recorder->failed() && !recordingStopped)
        stopped(recordingStopped, recorder->error(), "Recording stopped: " + recorder->reason());
    }
    window->present(damage.frame(), damage.update(g->f));

    due += period;
    const auto now = Steady::now();
    if (resync || now - due > 4 * period) {
      due = now;  // never a burst of catch-up frames
      resync = false;
      platform::waitUntil(due);  // at once; in the browser the page still gets its turn
      continue;
    }
    if (!run->watching() && waitsForAKey(*g)) {
      // Until a key comes no frame changes anything: wait for it (a second at most) instead
      // of waking every frame, then run the frames waited through as the empty frames they
      // would have been. The frame the key belongs to runs at once rather than at its turn:
      // nothing on a still picture keeps time, and so the key is on the screen now.
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
          due + std::chrono::seconds(1) - now);
      const platform::Window::Waited waited = window->waitForEvent(static_cast<int>(ms.count()));
      if (waited != platform::Window::Waited::cannot) {
        const auto woke = Steady::now();
        for (; due <= woke && !run->over(); due += period) run->step();
        if (waited == platform::Window::Waited::event) due = woke;
      }
    }
    platform::waitUntil(due);
  }
  if (const auto frame = run->noSeedLeft())
    status = fail(2, session::noSeedLeftMessage(o.replay, *frame));
  if (recorder && !recordingStopped) {
    if (!recorder->failed()) recorder->end(run->next());
    if (recorder->failed()) status = fail(1, recorder->error());
  }
  if (trace && !traceStopped && !trace->flush(error)) status = fail(1, error);
  return status;
}

}  // namespace app
