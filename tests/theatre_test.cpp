// Seeking in a watched replay: every frame shown after a seek or a step, forward or back, is
// the frame watching from the start shows, in its state, its window text, its pixels and its
// game-over box; the marks come from the run; the outputs hold each frame once.
#include "session/theatre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "composer_fixture.h"
#include "platform/output_file.h"
#include "scratch_folder.h"
#include "session/recorder.h"
#include "session/trace.h"

namespace {

using session::MarkKind;

session::Replay load(const std::string& name) {
  session::Replay replay;
  std::string error;
  EXPECT_TRUE(
      session::loadReplay(std::string(MUNYOPE_SOURCE_DIR) + "/tests/data/" + name, replay, error))
      << error;
  return replay;
}

// What a frame shows, but its pixels.
struct Seen {
  std::vector<double> state;
  std::vector<forms::PrintItem> windowText;
  bool box = false;  // the game-over box came up in it
  bool operator==(const Seen&) const = default;
};

Seen seen(const game::Game& g) {
  Seen out;
  game::forEachField(g.s, [&](const char*, const auto& v) {
    if constexpr (std::is_arithmetic_v<std::decay_t<decltype(v)>>)
      out.state.push_back(static_cast<double>(v));
    else
      out.state.insert(out.state.end(), v.begin(), v.end());
  });
  out.windowText = g.f.form1.prints;
  return out;
}

class TheatreTest : public ComposerTest {
 protected:
  // A watching session as the window has it: the window's text settled, each box noted.
  struct Watch {
    game::Game g;
    int64_t boxIn = -1;
    std::optional<session::Session> run;
    Watch(const session::Replay& r, draw::Composer& c, session::Outputs outputs = {}) {
      session::Session::Hooks hooks;
      hooks.settle = [&c](game::Form& f) { c.settleWindowText(f); };
      hooks.messageBox = [this](const std::string&, const std::string&) { boxIn = run->next(); };
      run.emplace(g, std::move(hooks), &r, nullptr, std::move(outputs));
      run->start();
    }
  };

  // Every frame of R watched from the start, and the pixels of the frames in PICTURED.
  std::vector<Seen> straight(const session::Replay& r, const std::set<int64_t>& pictured,
                             std::map<int64_t, draw::Frame>& pictures) {
    Watch w(r, *composer);
    std::vector<Seen> frames;
    while (!w.run->over()) {
      const int64_t frame = w.run->next();
      w.run->step();
      frames.push_back(seen(w.g));
      frames.back().box = w.boxIn == frame;
      if (pictured.contains(frame)) composer->compose(w.g.f, pictures[frame]);
    }
    return frames;
  }
};

TEST_F(TheatreTest, EverySeekShowsTheFrameWatchingFromTheStartShows) {
  for (const char* name : {"bot-game.replay", "random-keys.replay"}) {
    SCOPED_TRACE(name);
    const session::Replay r = load(name);
    Watch w(r, *composer);
    session::Theatre theatre(*w.run);
    theatre.survey();
    ASSERT_EQ(theatre.length(), r.stopFrame());
    ASSERT_EQ(theatre.shown(), -1) << "the survey leaves the session where it stood";

    // Random seeks both ways, each mark and the frames beside it, the ends, and steps.
    std::vector<int64_t> targets;
    std::mt19937 random(1);
    for (int k = 0; k < 150; ++k) targets.push_back(random() % theatre.length());
    for (const session::Mark& m : theatre.marks())
      for (const int64_t d : {-1, 0, 1, 0}) targets.push_back(m.frame + d);
    targets.insert(targets.end(), {theatre.length() - 1, 0, theatre.length() - 1});
    for (int k = 0; k < 70; ++k) targets.push_back(targets.back() - 1);
    for (int k = 0; k < 70; ++k) targets.push_back(targets.back() + 1);
    std::erase_if(targets, [&](int64_t f) { return f < 0 || f >= theatre.length(); });

    std::map<int64_t, draw::Frame> pictures;
    const std::vector<Seen> frames =
        straight(r, std::set<int64_t>(targets.begin(), targets.end()), pictures);
    ASSERT_EQ(static_cast<int64_t>(frames.size()), theatre.length());

    draw::Frame picture;
    for (const int64_t target : targets) {
      const int64_t before = theatre.shown();
      w.boxIn = -1;
      theatre.seek(target);
      ASSERT_EQ(theatre.shown(), target);
      Seen now = seen(w.g);
      now.box = before == target ? frames[target].box : w.boxIn == target;  // no seek
      ASSERT_EQ(now, frames[target]) << "frame " << target << " after frame " << before;
      composer->compose(w.g.f, picture);
      ASSERT_EQ(picture.px, pictures[target].px) << "frame " << target;
    }
  }
}

TEST_F(TheatreTest, TheMarksAreWhatHappensInTheRun) {
  const auto kinds = [&](const char* name) {
    const session::Replay r = load(name);
    Watch w(r, *composer);
    session::Theatre theatre(*w.run);
    theatre.survey();
    std::map<MarkKind, int> count;
    int64_t last = -1;
    for (const session::Mark& m : theatre.marks()) {
      EXPECT_GE(m.frame, last) << "in the order they happen";
      last = m.frame;
      ++count[m.kind];
    }
    return count;
  };
  // The bot plays one game through its five bosses to the ending, taking the power-up.
  const auto bot = kinds("bot-game.replay");
  EXPECT_EQ(bot.at(MarkKind::start), 1);
  EXPECT_EQ(bot.at(MarkKind::boss), 5);
  EXPECT_GE(bot.at(MarkKind::power), 1);
  EXPECT_FALSE(bot.contains(MarkKind::over));
  EXPECT_EQ(bot.at(MarkKind::ending), 1);
  // Random keys lose one game after another: a game over for each box, a start before each.
  const session::Replay r = load("random-keys.replay");
  Watch w(r, *composer);
  int boxes = 0;
  while (!w.run->over()) {
    w.boxIn = -1;
    w.run->step();
    boxes += w.boxIn >= 0;
  }
  const auto random = kinds("random-keys.replay");
  EXPECT_GT(boxes, 10);
  EXPECT_EQ(random.at(MarkKind::over), boxes);
  EXPECT_GE(random.at(MarkKind::start), boxes);
}

// A trace followed while seeking holds every frame once, in order: the same bytes as the trace
// of the replay run straight through, up to the furthest frame shown.
TEST_F(TheatreTest, TheTraceHoldsEachFrameOnceWhateverTheSeeks) {
  const testing_support::ScratchFolder scratch;
  const session::Replay r = load("bot-game.replay");
  const auto traced = [&](const std::string& path, const std::vector<int64_t>& seeks) {
    session::Outputs outputs;
    outputs.push_back(std::make_unique<session::TraceWriter>(path, platform::kOutputFiles));
    std::string error;
    EXPECT_TRUE(outputs.back()->create(error)) << error;
    Watch w(r, *composer, std::move(outputs));
    session::Theatre theatre(*w.run);
    theatre.survey();
    for (const int64_t f : seeks) theatre.seek(f);
    w.run->finish();
    return w.run->reached();
  };
  const std::string seeking = scratch / "seeking.trace", straight = scratch / "straight.trace";
  EXPECT_EQ(traced(seeking, {500, 100, 99, 2000, 30, 1200, 1999, 2400, 7}), 2401);
  traced(straight, {2400});
  const auto read = [](const std::string& path) {
    std::string bytes;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f.get())) > 0;) bytes.append(buf, n);
    return bytes;
  };
  const std::string a = read(seeking), b = read(straight);
  EXPECT_GT(b.size(), 1000u);
  EXPECT_TRUE(a == b) << "the seeking trace differs from the straight one";
  EXPECT_NE(b.find("{\"frame\":2400,"), std::string::npos);
  EXPECT_EQ(b.find("{\"frame\":2401,"), std::string::npos);
}

// Taken over at a frame, after seeks both ways, the run is recorded as an ordinary replay: the
// watched run's lines up to the frame, then the player's. Watched, the recording shows the
// watched run up to the frame and the player's play after it.
TEST_F(TheatreTest, ATakenOverRunIsRecordedAsTheWatchedPartThenThePlayersPlay) {
  const testing_support::ScratchFolder scratch;
  const std::string path = scratch / "taken.replay";
  const session::Replay r = load("random-keys.replay");
  Watch w(r, *composer);
  session::Theatre theatre(*w.run);
  theatre.survey();
  for (const int64_t f : {9000, 15000, 2000, 8999}) theatre.seek(f);
  const int64_t at = 9000;  // the first frame the player plays
  const Seen watched = seen(w.g);
  const session::ReplayFeed::Place place = w.run->watched();
  w.run->takeOver([] { return 4242u; });
  EXPECT_FALSE(w.run->watching());
  auto recording = std::make_unique<session::Recorder>(path, platform::kOutputFiles);
  std::string error;
  ASSERT_TRUE(recording->create(error)) << error;
  recording->watched(r, place.seed, place.key);
  w.run->addOutput(std::move(recording));

  // The player's play: start a game if none is on, steer, fire.
  std::vector<Seen> played;
  for (int k = 0; k < 600; ++k) {
    std::vector<forms::KeyEvent> keys;
    if (k % 50 == 0) keys.push_back({true, k % 100 == 0 ? forms::kUp : forms::kDown});
    if (k % 7 == 0) keys.push_back({true, forms::kZ});
    if (k % 7 == 1) keys.push_back({false, forms::kZ});
    if (k % 120 == 60) keys.push_back({true, forms::kSpace});
    w.run->step(keys);
    played.push_back(seen(w.g));
    played.back().box = false;
  }
  w.run->finish();

  session::Replay taken;
  ASSERT_TRUE(session::loadReplay(path, taken, error)) << error;
  ASSERT_EQ(taken.stopFrame(), at + 600);
  // The keys the replay held at the frame are let go of in the player's first frame.
  std::map<int, bool> held;
  for (const session::ReplayKey& k : r.keys)
    if (k.frame < at) held[k.code] = k.down;
  std::erase_if(held, [](const auto& k) { return !k.second; });
  ASSERT_FALSE(held.empty()) << "no key held at the frame: take another";
  for (const auto& [code, down] : held)
    EXPECT_TRUE(std::any_of(
        taken.keys.begin(), taken.keys.end(),
        [&](const session::ReplayKey& k) { return k.frame == at && !k.down && k.code == code; }))
        << "key " << code << " still held";
  const auto before = [&](const session::Replay& x) {
    std::vector<std::tuple<int, bool, int>> keys;
    for (const session::ReplayKey& k : x.keys)
      if (k.frame < at) keys.emplace_back(k.frame, k.down, k.code);
    return keys;
  };
  EXPECT_EQ(before(taken), before(r));
  ASSERT_GE(taken.seeds.size(), place.seed);
  EXPECT_EQ(std::vector<uint32_t>(taken.seeds.begin(), taken.seeds.begin() + place.seed),
            std::vector<uint32_t>(r.seeds.begin(), r.seeds.begin() + place.seed));
  EXPECT_GT(taken.seeds.size(), place.seed) << "the player's games take seeds of their own";

  std::map<int64_t, draw::Frame> none;
  std::vector<Seen> frames = straight(taken, {}, none);
  ASSERT_EQ(frames.size(), static_cast<size_t>(at + 600));
  for (Seen& f : frames) f.box = false;
  EXPECT_EQ(frames[at - 1], watched);
  for (size_t k = 0; k < played.size(); ++k)
    ASSERT_EQ(frames[at + k], played[k]) << "the player's frame " << at + k;
}

}  // namespace
