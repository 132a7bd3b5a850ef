// The game in a window: play, play and record, or watch a replay at the clock's own speed.
#include <chrono>
#include <optional>
#include <utility>

#include "app/kept_settings.h"
#include "app/outputs.h"
#include "app/report.h"
#include "app/run.h"
#include "app/viewer.h"
#include "draw/compose.h"
#include "draw/damage.h"
#include "platform/console.h"
#include "platform/font_lookup.h"
#include "platform/output_file.h"
#include "platform/pace.h"
#include "platform/settings_place.h"
#include "platform/theatre.h"
#include "platform/window.h"
#include "session/recorder.h"
#include "session/session.h"
#include "session/theatre.h"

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

// One run in a window: what it is made of, in the order it is made, and its frames.
class WindowRun {
 public:
  explicit WindowRun(const Options& o)
      : o_(o),
        period_(std::chrono::duration_cast<Steady::duration>(
            std::chrono::duration<double>(1.0 / o.hz))) {}

  // The replay, the fonts, the window, then the outputs and the session. The exit status when
  // one of them cannot be had.
  std::optional<int> open();
  // Plays until the window is closed or the replay is over. Returns the exit status.
  int play();

 private:
  void startSession(session::Outputs outputs);
  // One frame: the keys in (the pause waited out), the session step, the outputs written out
  // and the frame shown. False once the window is closed or the session is over.
  bool frame();
  // One frame of watching: the viewer's keys, mouse and the page's commands, then as many
  // frames as the speed asks (none while paused). False once the run is watched to its end.
  bool watchFrame();
  // The player takes the game over at the frame shown.
  void takeOver();
  // Waits for the next frame's turn.
  void pace();
  void waitForAKey(Steady::time_point now);
  int end();

  const Options& o_;
  std::optional<KeptSettings> kept_;
  std::optional<session::Replay> replay_;
  std::unique_ptr<draw::Text> text_;
  std::unique_ptr<draw::Composer> composer_;
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<game::Game> g_;
  // The frame is composed again only when something drawn changed, and only what changed is sent.
  std::unique_ptr<draw::Damage> damage_;
  int status_ = 0;
  std::optional<OutputStopped> stopped_;
  std::optional<session::Session> run_;
  std::optional<Bounds> bounds_;  // a replay's --from, --to and --speed
  bool holdFirstTurn_ = false;    // --from is shown as it is before any frame runs
  std::optional<session::Theatre> theatre_;
  std::optional<Viewer> viewer_;
  // With --record while watching: readied, created only when the player takes over.
  std::unique_ptr<session::Recorder> takeOverRecording_;
  std::vector<platform::PageOrder> orders_;
  std::vector<forms::KeyEvent> keys_;
  const Steady::duration period_;
  Steady::time_point due_;
  bool resync_ = false;  // the clock stood still (a pause, the message box): start afresh
  bool closed_ = false;  // the window was closed under the game-over box
};

std::optional<int> WindowRun::open() {
  std::string error;
  if (!o_.replay.empty() && !session::loadReplay(o_.replay, replay_.emplace(), error))
    return fail(2, error);
  if (replay_ && !replay_->cutShort.empty()) note(replay_->cutShort);
  if (replay_ && !(bounds_ = runBounds(o_, replay_->stopFrame(), error))) return fail(2, error);
  if (!(text_ = platform::openText(error))) return fail(1, error);
  composer_ = std::make_unique<draw::Composer>(*text_);
  const settings::Settings& start = kept_.emplace(o_).start();
  window_ = platform::Window::open(start.scale, start.fullscreen, *composer_, error, start.place);
  if (!window_) return fail(1, error);
  window_->useSettings(start);
  window_->onKeysChosen([this] { kept_->keep(window_->settings()); });
  platform::quitOnHangup();
  // The outputs are created only once the window is up: a start that fails (no display, no
  // font) leaves an existing recording or trace as it was.
  // Watching, a recording begins only when the player takes over: its file is left alone till
  // then, but one that could not be written is said now, as a plain --record's is.
  Options others = o_;
  if (replay_ && others.outputs.erase("--record")) {
    takeOverRecording_ =
        std::make_unique<session::Recorder>(o_.output("--record"), platform::kOutputFiles, o_.hz);
    if (!takeOverRecording_->writable(error)) return fail(1, error);
  }
  auto outputs = openOutputs(others, error);
  if (!outputs) return fail(1, error);
  startSession(std::move(*outputs));
  return std::nullopt;
}

void WindowRun::startSession(session::Outputs outputs) {
  g_ = std::make_unique<game::Game>();
  damage_ = std::make_unique<draw::Damage>(*composer_);
  stopped_.emplace(
      OutputStopped::playOn(status_, [this](const std::string& sign) { window_->setSign(sign); }));
  session::Session::Hooks hooks;
  hooks.messageBox = [this](const std::string& body, const std::string& title) {
    damage_->update(g_->f);  // the picture as it stands, the explosion on the hero included
    if (!window_->messageBox(damage_->frame(), body, title, run_->watching() ? kReplayBoxMs : -1)) {
      closed_ = true;
      run_->stop();
    }
    resync_ = true;  // the clock stood still while the box was open
  };
  hooks.settle = [this](game::Form& f) { composer_->settleWindowText(f); };
  hooks.outputStopped = [this](const session::Output& out) { (*stopped_)(out); };
  run_.emplace(*g_, std::move(hooks), replay_ ? &*replay_ : nullptr, clockSeed, std::move(outputs));
  if (bounds_) run_->bound(bounds_->from, bounds_->to);
}

int WindowRun::play() {
  due_ = Steady::now();
  run_->start();
  if (replay_) {
    // The whole run looked over first: its length and marks, and its snapshots for seeking.
    theatre_.emplace(*run_);
    theatre_->survey();
    theatre_->limit(bounds_->to);
    viewer_.emplace(*theatre_, o_.hz, bounds_->speed);
    // The first frame shown is --from itself, whatever the speed: the first turn runs none.
    if (bounds_->from > 0) {
      theatre_->seek(bounds_->from);
      holdFirstTurn_ = true;
    }
  }
  while (frame()) pace();
  return end();
}

bool WindowRun::frame() {
  if (!viewer_ && run_->over()) return false;
  keys_.clear();
  if (platform::settingsChangedOutside()) window_->useSettings(kept_->reread());
  platform::InputRules rules = platform::inputRules(g_->s, run_->watching());
  if (viewer_) rules.pauseKeyPauses = false;  // the viewer's pause, which steps and seeks
  window_->setRules(rules);
  if (!window_->poll(keys_)) return false;
  orders_.clear();
  platform::takePageOrders(orders_);  // heard only while watching
  if (viewer_) return watchFrame();
  if (window_->paused()) {
    // The clock stands still as under the game-over box: no tick, no frame, no catch-up.
    damage_->update(g_->f);
    if (!window_->waitWhilePaused(damage_->frame(), keys_)) return false;
    resync_ = true;
  }
  run_->step(keys_);
  if (run_->over()) return false;
  run_->flush();  // in a window the trace can be followed live
  window_->present(damage_->frame(), damage_->update(g_->f));
  return true;
}

bool WindowRun::watchFrame() {
  const auto now = Steady::now();
  bool takingOver = false;
  for (const forms::KeyEvent& k : keys_)
    takingOver |= viewer_->key(k, now) == Viewer::Asked::takeOver;
  for (const platform::PageOrder& o : orders_)
    takingOver |= viewer_->order(o) == Viewer::Asked::takeOver;
  viewer_->pointer(window_->takePointer(), now);
  if (takingOver) {
    takeOver();
    return true;
  }
  int frames = viewer_->framesNow();
  if (std::exchange(holdFirstTurn_, false)) frames = 0;
  for (int n = frames; n > 0 && !run_->over() && run_->next() < bounds_->to; --n) run_->step();
  // A run out of seeds is over for good, and so is one whose window was closed under its box.
  if (closed_ || run_->noSeedLeft()) return false;
  // Played to its end: over, unless the viewer stands there (paused, it can be stepped back).
  if ((run_->over() || run_->next() >= bounds_->to) && viewer_->endsAtTheEnd()) return false;
  run_->flush();
  // In the page the page's own slider shows where the run is.
  if (!platform::pageShowsTimeline()) window_->setTimeline(viewer_->timeline(Steady::now()));
  window_->present(damage_->frame(), damage_->update(g_->f));
  viewer_->tellPage();
  return true;
}

void WindowRun::takeOver() {
  const session::ReplayFeed::Place watched = run_->watched();
  run_->takeOver(clockSeed);
  viewer_.reset();
  theatre_.reset();
  window_->setTimeline(std::nullopt);
  platform::tellPageWatchingEnded(true);
  if (!takeOverRecording_) {
    note("you play on from here, not recorded: start with --record FILE to keep it");
    return;
  }
  std::string error;
  if (!takeOverRecording_->create(error)) {
    status_ = fail(1, error);
    window_->setSign("Recording stopped: cannot write it");
    return;
  }
  takeOverRecording_->watched(*replay_, watched.seed, watched.key);
  run_->addOutput(std::move(takeOverRecording_));
}

void WindowRun::pace() {
  due_ += period_;
  const auto now = Steady::now();
  if (resync_ || now - due_ > 4 * period_) {
    due_ = now;  // never a burst of catch-up frames
    resync_ = false;
  } else if (!run_->watching() && waitsForAKey(*g_)) {
    waitForAKey(now);
  }
  platform::waitUntil(due_);  // at once after a resync; in the browser the page gets its turn
}

// Until a key comes no frame changes anything: wait for it (a second at most) instead of waking
// every frame, then run the frames waited through as the empty frames they would have been. The
// frame the key belongs to runs at once rather than at its turn: nothing on a still picture
// keeps time, and so the key is on the screen now.
void WindowRun::waitForAKey(Steady::time_point now) {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(due_ + std::chrono::seconds(1) - now);
  const platform::Window::Waited waited = window_->waitForEvent(static_cast<int>(ms.count()));
  if (waited == platform::Window::Waited::cannot) return;
  const auto woke = Steady::now();
  for (; due_ <= woke && !run_->over(); due_ += period_) run_->step();
  if (waited == platform::Window::Waited::event) due_ = woke;
}

int WindowRun::end() {
  if (viewer_) platform::tellPageWatchingEnded(false);
  if (const auto frame = run_->noSeedLeft())
    status_ = fail(2, session::noSeedLeftMessage(o_.replay, *frame));
  run_->finish();  // an output that stops now is said too
  kept_->keep(window_->settings());
  return status_;
}

}  // namespace

int runWindow(const Options& o) {
  WindowRun run(o);
  if (const auto status = run.open()) return *status;
  return run.play();
}

}  // namespace app
