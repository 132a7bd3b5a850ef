// munyope-bot: lets the bot play a whole game, from the title card to the last staff-roll card,
// and writes it as a replay file, to be watched with `munyope --replay FILE`.
//
//   munyope-bot OUT.replay [SEED]
//
// The first game takes SEED (default 1) and every game over the next number up. The file ends a
// few seconds after the last card has come to rest.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bot/bot.h"
#include "common/file_path.h"
#include "platform/output_file.h"
#include "session/recorder.h"
#include "session/session.h"

namespace {

constexpr int kTailFrames = 300;     // the last card stays this long before the replay ends
constexpr int kMaxFrames = 1000000;  // a game that has not ended by then never will

bool parseSeed(const char* text, uint32_t& seed) {
  if (*text < '0' || *text > '9') return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0' || v > 4294967295ull) return false;
  seed = static_cast<uint32_t>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The file's name as typed, in any script, on every platform.
  const std::vector<std::string> args = common::commandLineArguments(argc, argv);
  uint32_t seed = 1;
  if (args.empty() || args.size() > 2 || (args.size() == 2 && !parseSeed(args[1].c_str(), seed))) {
    std::fprintf(stderr, "usage: munyope-bot OUT.replay [SEED]  (SEED 0..4294967295)\n");
    return 2;
  }
  std::string error;
  auto recorder = session::Recorder::open(args[0], error, platform::kOutputFiles);
  if (!recorder) {
    std::fprintf(stderr, "munyope-bot: %s\n", error.c_str());
    return 1;
  }

  game::Game g;
  int gameOvers = 0, playTicks = 0;
  uint32_t next = seed;
  session::Session::Hooks hooks;
  hooks.messageBox = [&](const std::string&, const std::string&) { ++gameOvers; };
  hooks.afterEvent = [&](const session::ClockEvent& e) {
    if (e.kind == session::EventKind::tick1) ++playTicks;
  };
  session::Outputs outputs;
  outputs.push_back(std::move(recorder));
  session::Session run(
      g, std::move(hooks), nullptr, [&] { return next++; }, std::move(outputs));
  bot::Bot player;

  run.start();
  int64_t endFrame = -1;
  while (run.next() < kMaxFrames && (endFrame < 0 || run.next() < endFrame)) {
    run.step(player.keys(g));
    if (endFrame < 0 && bot::restsOnLastCard(g)) endFrame = run.next() + kTailFrames;
  }
  if (endFrame < 0) {
    std::fprintf(stderr, "munyope-bot: the game did not end within %d frames\n", kMaxFrames);
    return 1;
  }
  run.finish();  // the recording's end line: it stops when endFrame begins
  if (const session::Output& recording = *run.outputs().front(); recording.failed()) {
    std::fprintf(stderr, "munyope-bot: %s\n", recording.error().c_str());
    return 1;
  }
  std::printf("seed %u: the last card rests after frame %lld (%d play ticks, %d game overs)\n",
              static_cast<unsigned>(seed), static_cast<long long>(endFrame - kTailFrames - 1),
              playTicks, gameOvers);
  return 0;
}
