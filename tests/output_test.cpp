// What a session does with its outputs, whatever they write: each is handed the seeds, the
// events and the frames that run to their end, in order; one that stops is said once, through
// the hook, and left alone while the others go on. And every output the option table holds is
// held against the replay and against every other output.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/outputs.h"
#include "platform/output_file.h"
#include "scratch_folder.h"
#include "session/recorder.h"
#include "session/session.h"

namespace {

// An output that notes what it is handed, and stops after the frame it is told to.
class Notes : public session::Output {
 public:
  explicit Notes(int64_t stopsAfter = -1) : Output("Notes"), stopsAfter_(stopsAfter) {}
  bool create(std::string&) override { return true; }
  void seed(uint32_t s) override { note('s', s); }
  void event(const session::ClockEvent& e, const game::Game&) override {
    if (session::isKey(e.kind)) note('k', e.frame);
  }
  void frameRun(int64_t frame, game::Game&) override {
    note('f', frame);
    if (frame == stopsAfter_) stop(28, "full", "the notes are full at frame 2");
  }
  void end(int64_t next) override {
    note('e', next);
    text.pop_back();
  }
  std::string text;

 private:
  void note(char what, int64_t n) {
    text += what;
    text += std::to_string(n);
    text += ' ';
  }
  int64_t stopsAfter_;
};

std::string notesOf(const session::Session& run, size_t k) {
  return static_cast<const Notes&>(*run.outputs()[k]).text;
}

TEST(Outputs, EachIsHandedTheSessionInOrderAndOneThatStopsIsSaidOnceAndLeftAlone) {
  struct Case {
    const char* replay;
    const char* stopping;  // what the output that stops after frame 2 was handed
    const char* whole;     // what the other was
    const char* said;
  } const cases[] = {
      // The game takes a seed as the window is made.
      {"seed 5\n1 down 90\n5 end\n", "s5 f0 k1 f1 f2 ", "s5 f0 k1 f1 f2 f3 f4 e5",
       "Notes stopped: full|the notes are full at frame 2|"},
      // The session ends inside that first event, whose seed the replay lacks: nothing of it
      // reaches the outputs.
      {"1 down 90\n5 end\n", "e0", "e0", ""},
  };
  for (const Case& c : cases) {
    session::Replay replay;
    std::string error;
    ASSERT_TRUE(
        session::parseReplay(std::string("munyope-replay 1\n") + c.replay, "r", replay, error))
        << error;
    session::Outputs outputs;
    outputs.push_back(std::make_unique<Notes>(2));
    outputs.push_back(std::make_unique<Notes>());
    std::string said;
    session::Session::Hooks hooks;
    hooks.outputStopped = [&](const session::Output& out) {
      said += out.sign() + "|" + out.error() + "|";
    };
    game::Game g;
    session::Session run(g, std::move(hooks), &replay, {}, std::move(outputs));
    run.start();
    while (!run.over()) run.step();
    run.finish();
    EXPECT_EQ(notesOf(run, 0), c.stopping) << c.replay;
    EXPECT_EQ(notesOf(run, 1), c.whole) << c.replay;
    EXPECT_EQ(said, c.said) << c.replay;
  }
}

// An output added to a running session that stopped already, in what it wrote before (a
// take-over's recording in the watched part), is said at once, as one that stops later is.
TEST(Outputs, OneAddedThatHasStoppedAlreadyIsSaid) {
  std::string said;
  session::Session::Hooks hooks;
  hooks.outputStopped = [&](const session::Output& out) { said += out.error() + "|"; };
  game::Game g;
  session::Session run(g, std::move(hooks), nullptr, {});
  run.start();
  run.step();
  auto stopped = std::make_unique<Notes>(2);
  stopped->frameRun(2, g);
  run.addOutput(std::move(stopped));
  run.addOutput(std::make_unique<Notes>());
  for (int k = 0; k < 5; ++k) run.step();
  run.finish();
  EXPECT_EQ(said, "the notes are full at frame 2|");
  EXPECT_EQ(notesOf(run, 1), "f1 f2 f3 f4 f5 e6");
}

// The recording notes how far the session has got every so many frames, as the frames run, so
// that a session killed on a still title card plays back to within that many frames.
TEST(Outputs, TheRecordingMarksHowFarTheSessionHasGot) {
  const testing_support::ScratchFolder scratch;
  const std::string path = scratch / "marks.replay";
  std::string error;
  session::Outputs outputs;
  outputs.push_back(std::make_unique<session::Recorder>(path, platform::kOutputFiles, 60));
  ASSERT_TRUE(outputs[0]->create(error)) << error;
  game::Game g;
  session::Session run(g, {}, nullptr, {}, std::move(outputs));
  run.start();
  for (int frame = 0; frame < 130; ++frame) run.step();
  run.finish();
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(text.str().ends_with("\n60 played\n120 played\n130 end\n")) << text.str();
}

// Whatever outputs the table holds, each is checked against the replay and against each other
// before anything is written: a new output is held to it by its row alone.
TEST(Outputs, EveryOutputOfTheTableIsHeldAgainstTheReplayAndTheOthers) {
  const testing_support::ScratchFolder scratch;
  const std::string replay = scratch / "r.replay", shared = scratch / "out";
  std::ofstream(replay) << "munyope-replay 1\n";
  std::vector<std::string> outputs;
  for (const app::Option& row : app::optionTable())
    if (row.output.open) outputs.push_back(row.name);
  ASSERT_GE(outputs.size(), 3u);
  for (size_t k = 0; k < outputs.size(); ++k) {
    app::Options o;
    o.replay = replay;
    o.outputs[outputs[k]] = replay;
    auto clash = app::outputClash(o);
    ASSERT_TRUE(clash) << outputs[k];
    EXPECT_EQ(*clash, outputs[k] + " " + replay + " is the replay file " + replay +
                          " itself; writing it would destroy the replay");
    for (size_t m = k + 1; m < outputs.size(); ++m) {
      o.outputs = {{outputs[k], shared}, {outputs[m], shared}};
      clash = app::outputClash(o);
      ASSERT_TRUE(clash) << outputs[k] << " " << outputs[m];
      EXPECT_NE(clash->find(" are the same file"), std::string::npos) << *clash;
    }
  }
}

// On Windows a colon past the drive starts the name of a stream of a file: on NTFS
// r.replay::$DATA is the replay itself, whatever its name says. Elsewhere the colon is part of
// a new file's name.
TEST(Outputs, AStreamOfTheReplayIsRefusedOnWindows) {
  const testing_support::ScratchFolder scratch;
  const std::string replay = scratch / "r.replay", stream = replay + "::$DATA";
  std::ofstream(replay) << "munyope-replay 1\n";
  app::Options o;
  o.replay = replay;
  o.outputs["--record"] = stream;
  const auto clash = app::outputClash(o);
  if (MUNYOPE_WINDOWS)
    EXPECT_EQ(clash.value_or("(none)"), "--record " + stream + " is an NTFS stream of " + replay +
                                            ", not a file of its own; give the output a name "
                                            "without a colon");
  else
    EXPECT_FALSE(clash) << *clash;
}

}  // namespace
