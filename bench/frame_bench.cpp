// What a frame costs: one play tick, and composing the window into its frame.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bot/bot.h"
#include "draw/compose.h"
#include "draw/damage.h"
#include "platform/font_lookup.h"
#include "platform/window.h"
#include "session/clock.h"

namespace {

// A game in play: started from the title card, the intro flown, a few hundred ticks in, the
// hero flying about and firing.
game::Game playing() {
  game::Game g;
  g.f.rt.takeSeed = [] { return 12345u; };
  session::Clock clock(g);
  clock.start();
  const forms::KeyEvent start[] = {{true, 32}};
  clock.frame(start);
  for (int k = 0; k < 300; ++k) {
    const forms::KeyEvent keys[] = {{true, k % 60 < 30 ? 38 : 40}, {true, 90}};
    clock.frame(keys);
  }
  return g;
}

void PlayTick(benchmark::State& state) {
  game::Game g = playing();
  g.f.rt.msgBox = [](const std::string&, const std::string&) {};
  for (auto _ : state) {
    game::Timer1_Timer(g.s, g.f);
    if (g.f.Timer1.Interval == 0) {  // a game over: start the next game and fly in again
      state.PauseTiming();
      g = playing();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(g.s);
  }
}
BENCHMARK(PlayTick);

void ComposeFrame(benchmark::State& state, bool titleCard) {
  std::string error;
  auto text = platform::openText(error);
  if (!text) {
    state.SkipWithError(error.c_str());
    return;
  }
  draw::Composer composer(*text);
  game::Game g = playing();
  if (titleCard) game::Form_Initialize(g.s, g.f);
  draw::Frame frame;
  for (auto _ : state) {
    composer.settleWindowText(g.f);
    composer.compose(g.f, frame);
    benchmark::DoNotOptimize(frame.px.data());
  }
}
// The bot's whole game, title card to last card, its look-ahead included: what the bot's game
// test costs for each seed it plays.
void BotWholeGame(benchmark::State& state) {
  for (auto _ : state) {
    game::Game g;
    g.f.rt.takeSeed = [] { return 20260101u; };
    g.f.rt.msgBox = [](const std::string&, const std::string&) {};
    session::Clock clock(g);
    bot::Bot player;
    clock.start();
    while (!bot::restsOnLastCard(g) && clock.next() < 100000) clock.frame(player.keys(g));
    state.counters["frames"] = clock.next();
  }
}
BENCHMARK(BotWholeGame)->Unit(benchmark::kMillisecond);

// Deciding that nothing changed: the form compared with what the frame was composed from.
void StillFrame(benchmark::State& state, bool titleCard) {
  std::string error;
  auto text = platform::openText(error);
  if (!text) return state.SkipWithError(error.c_str());
  draw::Composer composer(*text);
  draw::Damage damage(composer);
  game::Game g = playing();
  if (titleCard) game::Form_Initialize(g.s, g.f);
  composer.settleWindowText(g.f);
  damage.update(g.f);
  for (auto _ : state) {
    composer.settleWindowText(g.f);
    benchmark::DoNotOptimize(damage.update(g.f).size());
  }
  if (damage.composes() != 1) state.SkipWithError("a still frame was composed again");
}
BENCHMARK_CAPTURE(StillFrame, play, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StillFrame, title_card, true)->Unit(benchmark::kMicrosecond);

// A play frame as the window gets it: one tick, what changed composed and scaled by 2 into the
// window's surface (SDL's dummy driver: the copy to a display is left out).
void PlayFramePresented(benchmark::State& state, bool whole) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  auto text = platform::openText(error);
  if (!text) return state.SkipWithError(error.c_str());
  draw::Composer composer(*text);
  auto window = platform::Window::open(2, false, composer, error);
  if (!window) return state.SkipWithError(error.c_str());
  draw::Damage damage(composer);
  game::Game g = playing();
  g.f.rt.msgBox = [](const std::string&, const std::string&) {};
  int64_t areas = 0, frames = 0;
  for (auto _ : state) {
    game::Timer1_Timer(g.s, g.f);
    if (g.f.Timer1.Interval == 0) {
      state.PauseTiming();
      g = playing();
      state.ResumeTiming();
    }
    composer.settleWindowText(g.f);
    const auto changed = damage.update(g.f);
    if (whole) window->invalidate();  // composed as ever, then scaled and sent whole
    window->present(damage.frame(), changed);
    areas += static_cast<int64_t>(changed.size());
    ++frames;
  }
  state.counters["areas"] = static_cast<double>(areas) / static_cast<double>(frames);
}
BENCHMARK_CAPTURE(PlayFramePresented, changed_areas, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayFramePresented, whole_frame, true)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(ComposeFrame, play, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ComposeFrame, title_card, true)->Unit(benchmark::kMicrosecond);

}  // namespace
