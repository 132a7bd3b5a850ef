// What a seek costs in a watched replay: many random seeks forward and back over a whole game
// (the bot's, by default), the median and the worst, against the time of one frame at 60 Hz.
// A plain program rather than a Google Benchmark, so that the page's build runs it under node.
//
//   munyope-seek-bench REPLAY [SEEKS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

#include "command_line.h"
#include "draw/compose.h"
#include "platform/font_lookup.h"
#include "session/theatre.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The program's processor time, in ms: on a shared machine a seek's wall time also holds the
// time other programs had the processor meanwhile.
double cpuMs() {
  return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void row(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-24s %9.3f ms %9.3f ms %9.3f ms %9.1f ms\n", what, ms[ms.size() / 2],
              ms[ms.size() * 99 / 100], ms.back(), 1000.0 / 60);
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kName = "munyope-seek-bench";
  if (argc < 2 || argc > 3) bench::fail(kName, "usage: munyope-seek-bench REPLAY [SEEKS]", 2);
  const int seeks = argc == 3 ? bench::positive(kName, "SEEKS", argv[2]) : 2000;
  session::Replay replay;
  std::string error;
  if (!session::loadReplay(argv[1], replay, error)) bench::fail(kName, error, 2);
  auto text = platform::openText(error);
  if (!text) bench::fail(kName, error);
  draw::Composer composer(*text);

  // Watched as the window watches it: the window's text settled after every frame.
  game::Game g;
  session::Session::Hooks hooks;
  hooks.settle = [&composer](game::Form& f) { composer.settleWindowText(f); };
  session::Session run(g, std::move(hooks), &replay, nullptr);
  run.start();
  session::Theatre theatre(run);
  const auto surveyed = Clock::now();
  theatre.survey();
  const double survey = msSince(surveyed);

  std::mt19937 random(1);
  std::vector<double> seek, shown, seekCpu;
  draw::Frame frame;
  // A second of seeks unmeasured first: they fill the fonts' caches of the few texts the game
  // prints, and under node (as in a browser) the WebAssembly runs as its quick first compile
  // until the optimised one has replaced it, which takes a moment after the start.
  for (const auto warm = Clock::now(); msSince(warm) < 1000;) {
    theatre.seek(random() % theatre.length());
    composer.compose(g.f, frame);
  }
  int64_t back = 0;
  for (int k = 0; k < seeks; ++k) {
    const int64_t target = random() % theatre.length();
    back += target < theatre.shown();
    const double cpu = cpuMs();
    const auto t = Clock::now();
    theatre.seek(target);
    seek.push_back(msSince(t));
    seekCpu.push_back(cpuMs() - cpu);
    composer.compose(g.f, frame);  // what the window then shows, composed whole
    shown.push_back(msSince(t));
  }
  std::printf("%d random seeks (%lld back, %lld forward) in %s, %lld frames\n", seeks,
              static_cast<long long>(back), static_cast<long long>(seeks - back), argv[1],
              static_cast<long long>(theatre.length()));
  std::printf("%-24s %12s %12s %12s %12s\n", "", "median", "99%", "worst", "one frame");
  row("seek", seek);
  row("seek and compose whole", shown);
  row("seek, processor time", seekCpu);
  std::printf("%-24s %9.3f ms (once, before the run is shown)\n", "survey of the whole run",
              survey);
  return 0;
}
