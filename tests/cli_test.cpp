// The program from its command line: exit statuses and messages, headless replays, the trace
// and PNG frames.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) /
          ("cli-" + std::to_string(getpid()) + "-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // This build's program, or the one MUNYOPE_UNDER_TEST names (an installed copy, an older
  // build), as a shell word.
  static std::string program() {
    const char* other = std::getenv("MUNYOPE_UNDER_TEST");
    return std::string("'") + (other ? other : MUNYOPE_BINARY) + "'";
  }

  // Runs the program with ARGS (shell words) in the test's folder.
  Outcome run(const std::string& args, const std::string& env = "") {
    return shell(env + " " + program() + " " + args + " >stdout.txt 2>stderr.txt");
  }

  // Runs SCRIPT in the test's folder; the outcome is its status and the program's streams.
  Outcome shell(const std::string& script) {
    const std::string cmd = "cd '" + dir.string() + "' && {\n" + script + "\n}";
    Outcome r;
    const int w = std::system(cmd.c_str());
    r.status = WIFEXITED(w) ? WEXITSTATUS(w) : 128 + WTERMSIG(w);
    r.out = slurp(dir / "stdout.txt");
    r.err = slurp(dir / "stderr.txt");
    return r;
  }

  // Plays with ARGS in SDL's window that draws nowhere until the shell condition UNTIL holds
  // (half a minute at most), then ends the game as closing its window would.
  // BEFORE is said first in the same shell (a limit, say).
  Outcome playUntil(const std::string& args, const std::string& until,
                    const std::string& before = "") {
    fs::remove(dir / "gave-up");
    Outcome r = shell(before + "SDL_VIDEODRIVER=dummy " + program() + " " + args +
                      " >stdout.txt 2>stderr.txt & game=$!; i=0; until " + until +
                      " || [ $i -ge 300 ]; do sleep 0.1; i=$((i + 1)); done; "
                      "[ $i -lt 300 ] || : >gave-up; kill -TERM $game; wait $game");
    EXPECT_FALSE(fs::exists(dir / "gave-up")) << args << ": the game never got to " << until;
    return r;
  }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }

  fs::path dir;
};

// Starting a game, then standing still until the enemies' shots end it, which takes the second
// seed.
const char* const kGameOver = "munyope-replay 1\nseed 1\nseed 2\n5 down 32\n6 up 32\n300 end\n";

// No X, no Wayland (and a runtime folder, so that Wayland's probe fails quietly).
const char* const kNoDisplay =
    "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/tmp";

bool oneLine(const std::string& s) {
  return !s.empty() && s.find('\n') == s.size() - 1;
}

}  // namespace

TEST_F(Cli, BadArgumentsStopWithStatus2AndOneLineNamingTheOption) {
  struct Case {
    const char* args;
    const char* says;
  } const cases[] = {
      {"--bogus", "unknown option '--bogus'; the options are --record FILE"},
      // What looks like a file's name (an extension, a folder) but is not there: the reason.
      {"game.txt", "munyope: game.txt: cannot read the replay file: No such file or directory"},
      {"--headless gmae.replay", "gmae.replay: cannot read the replay file: No such file"},
      {"saves/game", "saves/game: cannot read the replay file: No such file or directory"},
      {"./", "./: cannot read the replay file: Is a directory"},
      {"game", "unknown option 'game'"},
      {"-game.replay", "unknown option '-game.replay'"},
      {"--hz 0", "--hz takes a whole number 1..1000, not '0'"},
      {"--hz 1001", "--hz takes a whole number 1..1000"},
      {"--hz 60x", "--hz takes a whole number 1..1000, not '60x'"},
      {"--scale 9", "--scale takes a whole number 1..8"},
      {"--hz", "--hz needs a value: a whole number 1..1000"},
      {"--replay --headless", "--replay needs a value: a replay file"},
      {"--record rec.txt --trace", "--trace needs a value"},
      {"--headless", "--headless needs --replay FILE"},
      {"--headless --replay r.txt --frame-every 2", "--frame-every N needs --frames DIR"},
      {"--headless --replay r.txt --frames d --frame-every 0", "--frame-every takes a whole"},
      {"--replay r.txt --frames d", "--frames DIR needs --headless --replay FILE"},
      {"--headless --record rec.txt --replay r.txt", "--record needs a window"},
      // Watching, --record keeps a run taken over; never in the watched file.
      {"--replay r.txt --record ./r.txt", "--record ./r.txt is the replay file r.txt itself"},
      {"--record rec.txt --scale 0", "--scale takes a whole number 1..8"},
      {"--headless --replay r.txt --fullscreen", "--fullscreen needs a window"},
      {"--headless --replay r.txt --settings s.ini", "--settings needs a window"},
      {"--settings", "--settings needs a value: a settings file"},
      {"r.txt r.txt", "one replay at a time: 'r.txt' is already given"},
      {"--replay r.txt r.txt", "one replay at a time"},
      {"r.txt --replay r.txt", "one replay at a time"},
      {"--record rec.txt r.txt --headless", "--record needs a window"},
      {". --headless", "unknown option '.'"},  // a folder is no replay
      // A moment is in the run, or refused naming the run's length (r.txt: 300 frames).
      {"--from 3", "--from needs --replay FILE"},
      {"--record rec.txt --speed 2", "--speed needs --replay FILE"},
      {"--headless --replay r.txt --speed 2", "--speed needs a window"},
      {"--replay r.txt --speed 3", "--speed takes a speed: 0.25, 0.5, 1, 2, 4 or 8, not '3'"},
      {"--replay r.txt --from 1:5", "--from takes a time: seconds 83.5, 1:23.5 or a frame"},
      // Digits on both sides of a point.
      {"--replay r.txt --from 1:2.", "--from takes a time"},
      {"--replay r.txt --from 1:.5", "--from takes a time"},
      {"--replay r.txt --to 3.", "--to takes a time"},
      {"--replay r.txt --to .5", "--to takes a time"},
      {"--replay r.txt --from -.5", "--from takes a time"},
      {"--replay r.txt --to f", "--to takes a time"},
      {"--replay r.txt --from", "--from needs a value: a time"},
      {"--headless --replay r.txt --from 5.01",
       "--from 5.01 is past the end of r.txt, which is 0:05.00 long (300 frames, f0 to f299)"},
      {"--headless --replay r.txt --from f300", "--from f300 is past the end of r.txt"},
      {"--replay r.txt --from -1", "--from -1 is before the start of r.txt, which is 0:05.00"},
      {"--headless --replay r.txt --to 0:06", "--to 0:06 is past the end of r.txt"},
      // However long a number, it is a time past the end.
      {"--headless --replay r.txt --from 12345678901",
       "--from 12345678901 is past the end of r.txt, which is 0:05.00 long (300 frames"},
      {"--replay r.txt --to 99999999999999999999999:00.5", "is past the end of r.txt, which is"},
      {"--headless --replay r.txt --from f123456789012345678901234567890",
       "is past the end of r.txt"},
      {"--replay r.txt --from -0.000001", "--from -0.000001 is before the start of r.txt"},
      // -0 is the start itself.
      {"--headless --replay r.txt --to -0", "--to -0 must come after --from 0"},
      {"--headless --replay r.txt --from 3 --to -f0", "--to -f0 must come after --from 3"},
      {"--headless --replay r.txt --from 4 --to 3.5", "--to 3.5 must come after --from 4"},
      {"--headless --replay r.txt --to f0", "--to f0 must come after --from 0"},
  };
  write("r.txt", kGameOver);
  for (const Case& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_TRUE(oneLine(r.err)) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
  }
  EXPECT_FALSE(fs::exists(dir / "rec.txt"));  // nothing started
}

TEST_F(Cli, HelpAndVersion) {
  Outcome r = run("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("--headless --replay FILE"), std::string::npos);
  // An 80-column console shows every line whole.
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  r = run("--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("munyope ", 0), 0u);
}

TEST_F(Cli, ABadReplayIsRefusedBeforeAnythingRuns) {
  write("bad.txt", "munyope-replay 1\nseed 1\n10 down 90\n9 up 90\n");
  for (const char* how : {"--headless --replay bad.txt --trace t.jsonl", "--replay bad.txt"}) {
    const Outcome r = run(how);
    EXPECT_EQ(r.status, 2) << how;
    EXPECT_EQ(r.err,
              "munyope: bad.txt:4: frame 9 comes after frame 10: frame numbers never go "
              "down\n");
  }
  EXPECT_FALSE(fs::exists(dir / "t.jsonl"));
  // Endless bytes are refused as soon as they show they are no replay, in a window too.
  for (const char* how : {"--headless --replay /dev/zero", "--replay /dev/zero"}) {
    const Outcome r = run(how);
    EXPECT_EQ(r.status, 2) << how;
    EXPECT_EQ(r.err.rfind("munyope: /dev/zero:1: not a replay file", 0), 0u) << how << r.err;
    EXPECT_TRUE(oneLine(r.err)) << how << ": " << r.err;
  }
  const Outcome r = run("--headless --replay missing.txt");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "munyope: missing.txt: cannot read the replay file: No such file or directory\n");
}

// A file given alone, as a file manager or a drop on the program gives it, is a replay to watch.
TEST_F(Cli, AFileNamedAloneIsWatchedAsAReplay) {
  write("r.txt", kGameOver);
  ASSERT_EQ(run("--headless --replay r.txt --trace want.jsonl").status, 0);
  fs::create_directory(dir / "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0");  // ゲーム
  write(
      "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0/"
      "\xE3\x83\xAA\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4.replay",
      kGameOver);  // ゲーム/リプレイ.replay
  for (const char* how :
       {"--headless r.txt --trace t.jsonl", "--hz 1000 r.txt --trace t.jsonl",
        "--headless \xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0/"
        "\xE3\x83\xAA\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4.replay --trace t.jsonl"}) {
    const Outcome r = run(how, "SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(r.status, 0) << how << ": " << r.err;
    EXPECT_EQ(r.err, "") << how;
    EXPECT_TRUE(slurp(dir / "t.jsonl") == slurp(dir / "want.jsonl")) << how;
    fs::remove(dir / "t.jsonl");
  }
  // A file that is no replay is refused as a replay.
  write("notes.txt", "hello\n");
  const Outcome r = run("notes.txt");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("munyope: notes.txt:1: not a replay file", 0), 0u) << r.err;
}

// A recording whose writer was killed mid-line, or whose end a power cut left as NUL bytes,
// plays up to its last whole line, headless and in a window, and says so in one line.
TEST_F(Cli, ARecordingCutShortPlaysUpToItsLastWholeLine) {
  write("whole.txt", "munyope-replay 1\nseed 1\nseed 2\n5 down 32\n6 up 32\n");
  write("cut.txt", "munyope-replay 1\nseed 1\nseed 2\n5 down 32\n6 up 32\n187 dow");
  write("nul.txt",
        "munyope-replay 1\nseed 1\nseed 2\n5 down 32\n6 up 32\n" + std::string(512, '\0'));
  ASSERT_EQ(run("--headless --replay whole.txt --trace whole.jsonl").status, 0);
  for (const char* name : {"cut.txt", "nul.txt"}) {
    const std::string file = name;
    for (const std::string& how : {"--headless --replay " + file + " --trace t.jsonl",
                                   "--hz 1000 --replay " + file + " --trace t.jsonl"}) {
      const Outcome r = run(how, "SDL_VIDEODRIVER=dummy");
      EXPECT_EQ(r.status, 0) << how << ": " << r.err;
      EXPECT_TRUE(oneLine(r.err)) << how << ": " << r.err;
      EXPECT_EQ(r.err.rfind("munyope: " + file + ":", 0), 0u) << how << ": " << r.err;
      EXPECT_TRUE(slurp(dir / "t.jsonl") == slurp(dir / "whole.jsonl")) << how;
    }
  }
}

TEST_F(Cli, AHeadlessReplayRunsToItsEndAndTracesEveryEvent) {
  write("r.txt", kGameOver);
  const Outcome r = run("--headless --replay r.txt --trace t.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string t = slurp(dir / "t.jsonl");
  EXPECT_EQ(t.rfind("{\"frame\":0,\"event\":\"init\",", 0), 0u);
  EXPECT_NE(t.find("\n{\"frame\":5,\"event\":\"keydown\",\"code\":32,"), std::string::npos);
  EXPECT_NE(t.find("\n{\"frame\":6,\"event\":\"keyup\",\"code\":32,"), std::string::npos);
  EXPECT_NE(t.find("\n{\"frame\":5,\"event\":\"tick2\","), std::string::npos);
  // The box is answered at once and shows in the trace of the tick that opened it, only there.
  const size_t box = t.find(",\"msgbox\":[[\"SCORE 0\",\"GAME OVER\"]],");
  ASSERT_NE(box, std::string::npos);
  EXPECT_EQ(t.find("msgbox", box + 10), std::string::npos);

  // Standard output gets the same trace.
  const Outcome out = run("--headless --replay r.txt --trace -");
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.out, t);
}

TEST_F(Cli, RunningOutOfSeedsStopsTheRunAndKeepsTheTrace) {
  write("two.txt", kGameOver);
  ASSERT_EQ(run("--headless --replay two.txt --trace full.jsonl").status, 0);
  const std::string full = slurp(dir / "full.jsonl");
  const size_t box = full.find(",\"msgbox\":");
  ASSERT_NE(box, std::string::npos) << "no game over in the sample session";
  const size_t boxLine = full.rfind('\n', box) + 1;
  const std::string frame = full.substr(boxLine + 9, full.find(',', boxLine) - boxLine - 9);

  std::string one = kGameOver;
  one.erase(one.find("seed 2\n"), 7);
  write("one.txt", one);
  Outcome r = run("--headless --replay one.txt --trace t.jsonl");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "munyope: one.txt: no seed left for the reset in frame " + frame +
                       "; add a 'seed N' line for it\n");
  // Kept up to the event before the one that took the seed, which never returned.
  EXPECT_EQ(slurp(dir / "t.jsonl"), full.substr(0, boxLine));

  write("none.txt", "munyope-replay 1\n3 down 32\n");
  r = run("--headless --replay none.txt --trace t.jsonl");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("none.txt: no seed left for the reset in frame 0"), std::string::npos);
  EXPECT_EQ(slurp(dir / "t.jsonl"), "");
  // Started with standard error closed, the trace (the next file opened) is not where the
  // message goes.
  r = shell(program() + " --headless --replay none.txt --trace t.jsonl >stdout.txt 2>&-");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(slurp(dir / "t.jsonl"), "");
}

TEST_F(Cli, FramesAreWrittenEveryNthFrameFromFrameZeroWithoutChangingTheTrace) {
  write("r.txt", "munyope-replay 1\nseed 9\n2 down 32\n7 end\n");
  Outcome r = run("--headless --replay r.txt --trace plain.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  r = run("--headless --replay r.txt --trace drawn.jsonl --frames out/png --frame-every 3");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(dir / "plain.jsonl"), slurp(dir / "drawn.jsonl"));

  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir / "out/png"))
    names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"frame-000000.png", "frame-000003.png", "frame-000006.png"}));
  const std::string png = slurp(dir / "out/png/frame-000003.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    return (static_cast<uint8_t>(png[at]) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
           (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 392);
  EXPECT_EQ(be32(20), 286);
}

// --from and --to bound what is written, not what runs: the frames before still run, unseen, so
// what is written is the same part of a whole run's trace and the same frames' files.
TEST_F(Cli, FromAndToWriteTheSamePartOfTheRunAsAWholeRunDoes) {
  const std::string replay = std::string(MUNYOPE_SOURCE_DIR) + "/tests/data/bot-game.replay";
  Outcome r = run("--headless --replay '" + replay + "' --trace whole.jsonl --frames all " +
                  "--frame-every 500");
  ASSERT_EQ(r.status, 0) << r.err;
  // Seconds, minutes and seconds, and frames name the same frames: 50 s is frame 3000.
  for (const char* bounds : {"--from f3000 --to f3001", "--from 50 --to 50.02", "--from 0:50"}) {
    SCOPED_TRACE(bounds);
    fs::remove_all(dir / "part");
    r = run("--headless --replay '" + replay + "' --trace part.jsonl --frames part " + bounds);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(dir / "part/frame-003000.png"), slurp(dir / "all/frame-003000.png"));
    EXPECT_FALSE(fs::exists(dir / "part/frame-002999.png"));
    const std::string whole = slurp(dir / "whole.jsonl"), part = slurp(dir / "part.jsonl");
    const size_t from = whole.find("{\"frame\":3000,");
    ASSERT_NE(from, std::string::npos);
    ASSERT_FALSE(part.empty());
    EXPECT_EQ(whole.substr(from, part.size()), part);
    if (std::string(bounds).find("--to") != std::string::npos) {
      EXPECT_FALSE(fs::exists(dir / "part/frame-003001.png"));
      EXPECT_EQ(part.find("{\"frame\":3001,"), std::string::npos);
    } else {
      EXPECT_EQ(whole.substr(from), part);  // to the end
    }
  }
  // -0 is the start itself: the whole run.
  r = run("--headless --replay '" + replay + "' --trace zero.jsonl --from -0");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(dir / "zero.jsonl"), slurp(dir / "whole.jsonl"));
}

TEST_F(Cli, FailuresToWriteOrDisplayStopWithStatus1AndSayWhatToDo) {
  write("r.txt", kGameOver);
  write("file", "");
  // Its command with the standard streams and room for one file more: the first font opens.
  write("one-file-more.sh",
        "for fd in /proc/$$/fd/*; do\n  fd=${fd##*/}\n"
        "  [ $fd -gt 2 ] && [ -e /proc/$$/fd/$fd ] && exec {fd}>&-\ndone\n"
        "ulimit -n 4\nexec \"$@\"\n");
  struct Case {
    const char* args;
    const char* env;
    const char* says;
  } const cases[] = {
      {"--headless --replay r.txt --trace file/t.jsonl", "",
       "cannot write the trace file/t.jsonl: Not a directory"},
      {"--headless --replay r.txt --frames file/png", "", "cannot make the folder file/png"},
      // The recording is made only once the window is up: SDL's window that draws nowhere.
      {"--record file/rec.txt", "SDL_VIDEODRIVER=dummy",
       "cannot write the recording file/rec.txt: Not a directory"},
      // Watching, the recording is made only when the player takes over, but one that could not
      // be is said at the start.
      {"--replay r.txt --record file/rec.txt", "SDL_VIDEODRIVER=dummy",
       "cannot write the recording file/rec.txt: Not a directory"},
      {"--replay r.txt --record no-folder/rec.txt", "SDL_VIDEODRIVER=dummy",
       "cannot write the recording no-folder/rec.txt: No such file or directory"},
      {"--replay r.txt --record .", "SDL_VIDEODRIVER=dummy",
       "cannot write the recording .: Is a directory"},
      {"", kNoDisplay, "under Xvfb"},
      // A display named but no X server there: said so, without Wayland's or SDL's lines.
      {"--record rec.txt",
       "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR DISPLAY=:65001",
       "munyope: cannot open the display :65001: no X server there answers"},
      {"--replay r.txt", kNoDisplay, "--headless --replay FILE"},
      // The font is there, the system short of file descriptors: said so, nothing to install.
      {"--headless --replay r.txt --frames png", "bash one-file-more.sh",
       ".ttf: Too many open files\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.args, c.env);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_TRUE(oneLine(r.err)) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
  }
}

TEST_F(Cli, AnOutputThatIsTheReplayOrAnotherOutputIsRefusedBeforeAnythingIsWritten) {
  write("r.txt", kGameOver);
  write("out.txt", "keep");
  fs::create_directory(dir / "sub");
  fs::create_directory(dir / "d");
  fs::create_directory(dir / "links");
  fs::create_hard_link(dir / "r.txt", dir / "hard.txt");
  fs::create_symlink("r.txt", dir / "sym.txt");
  fs::create_symlink("fresh.txt", dir / "new-link");  // opening it would create fresh.txt
  struct Case {
    const char* args;
    const char* says;
    const char* before = "timeout 20";
  } const cases[] = {
      {"--headless --replay r.txt --trace r.txt", "--trace r.txt is the replay file r.txt itself"},
      {"--headless --replay r.txt --trace ./sub/../r.txt", "is the replay file r.txt itself"},
      {"--headless --replay r.txt --trace hard.txt", "--trace hard.txt is the replay file"},
      {"--headless --replay sym.txt --trace r.txt", "--trace r.txt is the replay file sym.txt"},
      {"--headless --replay r.txt --trace t.jsonl --frames t.jsonl",
       "--trace t.jsonl and --frames t.jsonl are the same file"},
      {"--record x.txt --trace x.txt", "--record x.txt and --trace x.txt are the same file"},
      {"--record out.txt --trace sub/../out.txt", "--record out.txt and --trace sub/../out.txt"},
      {"--record new-link --trace fresh.txt", "--record new-link and --trace fresh.txt"},
      // Opening a named pipe that nothing reads would wait for a reader, the window up but deaf
      // to its close button.
      {"--record unread.fifo", "--record unread.fifo is a pipe that nothing reads yet"},
      {"--record x.txt --trace unread.fifo", "--trace unread.fifo is a pipe that nothing reads"},
      {"--headless --replay r.txt --trace unread.fifo", "--trace unread.fifo is a pipe"},
      // One pipe as the replay and an output: the output would be read back as the replay (and
      // the program, a writer of its own pipe, would wait for its end for ever).
      {"--headless --replay unread.fifo --trace unread.fifo",
       "--trace unread.fifo is the replay file unread.fifo itself"},
      {"--replay unread.fifo --trace unread.fifo",
       "--trace unread.fifo is the replay file unread.fifo itself"},
      {"--headless --replay /dev/stdin --trace /dev/stdin",
       "--trace /dev/stdin is the replay file /dev/stdin itself", "cat r.txt | timeout 20"},
      {"--headless --replay /dev/stdin --trace /proc/self/fd/0",
       "--trace /proc/self/fd/0 is the replay file /dev/stdin itself", "cat r.txt | timeout 20"},
      // Files in the frames' folder with a frame's name, or a frame there that is a link to one.
      {"--headless --replay d/frame-000000.png --frames d",
       "--frames d would write d/frame-000000.png over the replay file d/frame-000000.png"},
      {"--headless --replay r.txt --trace d/frame-000003.png --frames d",
       "--frames d would write d/frame-000003.png over --trace d/frame-000003.png"},
      {"--headless --replay r.txt --trace new/frame-000000.png --frames ./new",
       "--frames ./new would write new/frame-000000.png over --trace"},
      {"--headless --replay r.txt --frames links",
       "--frames links would write links/frame-000000.png over the replay file r.txt"},
  };
  write("d/frame-000000.png", kGameOver);
  fs::create_symlink("../r.txt", dir / "links/frame-000000.png");
  ASSERT_EQ(shell("mkfifo unread.fifo").status, 0);
  for (const Case& c : cases) {
    const Outcome r = run(c.args, c.before);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_TRUE(oneLine(r.err)) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
  }
  EXPECT_EQ(slurp(dir / "r.txt"), kGameOver);
  EXPECT_EQ(slurp(dir / "out.txt"), "keep");
  EXPECT_EQ(slurp(dir / "d/frame-000000.png"), kGameOver);
  for (const char* made : {"x.txt", "fresh.txt", "t.jsonl", "new", "d/frame-000003.png"})
    EXPECT_FALSE(fs::exists(dir / made)) << made;
  // Standard output is never the replay's file.
  EXPECT_EQ(run("--headless --replay r.txt --trace -").status, 0);
}

TEST_F(Cli, AWayOfShowingFramesThatIsNoneOfTheChoicesIsSaidAndTheDisplayChooses) {
  write("r.txt", "munyope-replay 1\nseed 1\n5 end\n");
  const Outcome r = run("--hz 1000 --replay r.txt", "MUNYOPE_PRESENT=bogus SDL_VIDEODRIVER=dummy");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "munyope: MUNYOPE_PRESENT=bogus is none of vsync, x-shared-memory, sdl-surface; the "
            "display chooses\n");
}

TEST_F(Cli, NamesReachTheTerminalOnlyAsPrintableText) {
  // A newline, a clear-screen escape, the C1 control CSI, a byte that is not UTF-8, and a kana.
  const Outcome r =
      run("--headless --replay \"$(printf 'x\\n\\033[2Jy\\302\\233z\\377\\343\\201\\202')\"");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "munyope: x??[2Jy?z?\u3042: cannot read the replay file: No such file or directory\n");
}

TEST_F(Cli, AStartThatFailsLeavesExistingOutputsAsTheyWere) {
  const std::string recording = "munyope-replay 1\nseed 7\n3 down 32\n9 end\n";
  write("r.txt", kGameOver);
  write("rec.replay", recording);
  write("t.jsonl", "an earlier trace\n");
  write("empty-fonts.conf", "<fontconfig></fontconfig>");
  const std::string noFont = "FONTCONFIG_FILE='" + (dir / "empty-fonts.conf").string() + "'";
  struct Case {
    const char* args;
    std::string env;
  } const cases[] = {
      {"--record rec.replay --trace t.jsonl", kNoDisplay},
      {"--record rec.replay --trace t.jsonl", noFont},
      {"--headless --replay r.txt --trace t.jsonl --frames shots", noFont},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.args, c.env);
    EXPECT_EQ(r.status, 1) << c.args << " " << c.env;
    EXPECT_TRUE(oneLine(r.err)) << c.args << ": " << r.err;
    EXPECT_EQ(slurp(dir / "rec.replay"), recording) << c.args << " " << c.env;
    EXPECT_EQ(slurp(dir / "t.jsonl"), "an earlier trace\n") << c.args << " " << c.env;
  }
  EXPECT_FALSE(fs::exists(dir / "shots"));
}

// A second program recording to the file a first is recording to is refused at its start and
// leaves the first recording whole; the first plays on, and its recording plays back.
TEST_F(Cli, OneRecorderPerFile) {
  const std::string second = "cp rec.replay before.replay; SDL_VIDEODRIVER=dummy " + program() +
                             " --record rec.replay --trace t.jsonl >stdout2.txt 2>stderr2.txt; "
                             "echo $? >status2.txt; cp rec.replay during.replay";
  const Outcome first = playUntil("--record rec.replay",
                                  "grep -q '^seed ' rec.replay 2>/dev/null && { " + second + "; }");
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(slurp(dir / "status2.txt"), "1\n");
  EXPECT_EQ(slurp(dir / "stderr2.txt"),
            "munyope: cannot write the recording rec.replay: another program is writing to it\n");
  EXPECT_FALSE(fs::exists(dir / "t.jsonl"));
  const std::string before = slurp(dir / "before.replay");
  EXPECT_NE(before.find("\nseed "), std::string::npos) << before;
  EXPECT_EQ(slurp(dir / "during.replay").rfind(before, 0), 0u);
  EXPECT_EQ(run("--headless --replay rec.replay").status, 0);
}

// In a window an output that fails (a full disk, a pipe whose reader has gone) stops alone: it
// is said in one line and the game plays on, every other output kept whole, and the program
// ends with status 1. A file stops on its last whole line.
TEST_F(Cli, InAWindowAnOutputThatFailsStopsAloneAndTheGamePlaysOn) {
  write("r.txt", kGameOver);
  Outcome r = shell("{ SDL_VIDEODRIVER=dummy " + program() +
                    " --hz 1000 --replay r.txt --trace - 2>stderr.txt; echo $? >status.txt; } | "
                    "head -c 100 >/dev/null");
  EXPECT_EQ(slurp(dir / "status.txt"), "1\n");
  EXPECT_EQ(r.err, "munyope: writing the trace to standard output failed: Broken pipe\n");

  // The recording's pipe is read for 20 bytes of the header, then its reader goes; the game
  // plays on to its close, and the trace goes on whole.
  ASSERT_EQ(shell("mkfifo rec.fifo && { (exec 3<>rec.fifo; touch reading; head -c 20 <&3 "
                  ">/dev/null) & } && until [ -e reading ]; do sleep 0.05; done")
                .status,
            0);
  r = playUntil("--record rec.fifo --trace t.jsonl", "grep -q stopped stderr.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(oneLine(r.err)) << r.err;
  EXPECT_EQ(r.err.rfind("munyope: recording to rec.fifo stopped at frame ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(": Broken pipe;"), std::string::npos) << r.err;
  const std::string trace = slurp(dir / "t.jsonl");
  EXPECT_EQ(trace.rfind("{\"frame\":0,\"event\":\"init\",", 0), 0u);
  EXPECT_TRUE(trace.ends_with("}\n"));

  // The trace meets a file-size limit within its first line: the file is cut back to no line at
  // all, and the recording goes on, noting how far the session got, up to its end line.
  r = playUntil("--record rec.replay --trace t.jsonl", "grep -q played rec.replay", "ulimit -f 1;");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "munyope: writing the trace to t.jsonl failed: File too large\n");
  EXPECT_EQ(slurp(dir / "t.jsonl"), "");
  const std::string recording = slurp(dir / "rec.replay");
  EXPECT_NE(recording.find(" played\n"), std::string::npos) << recording;
  EXPECT_TRUE(recording.ends_with(" end\n")) << recording;
}

// A reader that has read all it wanted ends a headless run as it ends any program in a
// pipeline, quietly: by the signal, or where the signal was ignored before the program started
// (as on Windows, which has none), with status 0.
TEST_F(Cli, AHeadlessRunWhoseTraceReaderHasGoneEndsQuietly) {
  write("r.txt", kGameOver);
  for (const std::string ignored : {"", "trap '' PIPE; "}) {
    const Outcome r = shell("{ " + ignored + program() +
                            " --headless --replay r.txt --trace - 2>stderr.txt; echo $? "
                            ">status.txt; } | head -c 100 >/dev/null");
    EXPECT_EQ(r.err, "") << ignored;
    EXPECT_EQ(slurp(dir / "status.txt"), ignored.empty() ? "141\n" : "0\n") << ignored;
  }
}

// A trace or a frame that cannot be written stops a headless run at once, with one line that
// gives the reason (a full disk here: /dev/full), and nothing printed by the PNG library.
TEST_F(Cli, AHeadlessRunStopsAtTheFirstWriteThatFails) {
  write("r.txt", kGameOver);
  Outcome r = run("--headless --replay r.txt --trace /dev/full --frames shots");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "munyope: writing the trace to /dev/full failed: No space left on device\n");
  const auto written = std::distance(fs::directory_iterator(dir / "shots"), {});
  EXPECT_LT(written, 100) << "the run went on after the trace failed";

  // A file-size limit fails the write as a full disk does, instead of killing the program.
  r = run("--headless --replay r.txt --trace t.jsonl", "ulimit -f 1;");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "munyope: writing the trace to t.jsonl failed: File too large\n");

  // A frame cut short is no picture: nothing is left of it.
  r = run("--headless --replay r.txt --frames cut", "ulimit -f 1;");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "munyope: cannot write cut/frame-000000.png: File too large\n");
  EXPECT_TRUE(fs::is_empty(dir / "cut"));

  fs::create_directories(dir / "a/frame-000000.png");
  fs::create_directories(dir / "b");
  fs::create_symlink("/dev/full", dir / "b/frame-000000.png");
  for (const char* d : {"a", "b"}) {
    r = run(std::string("--headless --replay r.txt --frames ") + d);
    EXPECT_EQ(r.status, 1) << d;
    EXPECT_EQ(r.err, std::string("munyope: cannot write ") + d + "/frame-000000.png: " +
                         (d[0] == 'a' ? "Is a directory" : "No space left on device") + "\n");
  }
}

// The bot's whole game, five bosses and the staff roll, played back from its file by the
// program: it ends on the last card with every timer stopped.
TEST_F(Cli, AWholeGamePlaysBackToItsLastCard) {
  ASSERT_EQ(
      std::system(("'" MUNYOPE_BOT_BINARY "' '" + (dir / "bot.replay").string() + "' 5 >/dev/null")
                      .c_str()),
      0);
  const Outcome r = run("--headless --replay bot.replay --trace t.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string t = slurp(dir / "t.jsonl");
  const std::string last = t.substr(t.rfind('\n', t.size() - 2) + 1);
  EXPECT_NE(last.find("\"timers\":[0,0,0]"), std::string::npos);
  EXPECT_NE(last.find("\"caption\":\"The Saga Continues...\""), std::string::npos) << last;
  EXPECT_EQ(t.find("msgbox"), std::string::npos);
  EXPECT_NE(t.find("\"score\":100,"), std::string::npos);
}
