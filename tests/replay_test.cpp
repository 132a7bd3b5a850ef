// Replay files: what the reader accepts, what it refuses and where, and how a replay hands out
// its keys and seeds.
#include "session/replay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/output_file.h"
#include "scratch_folder.h"
#include "session/recorder.h"

using namespace session;

namespace {

// Parses TEXT expecting a refusal, and returns the message so the case can check how it starts;
// "r.txt" is the name the reader puts before every message, so each expected message begins
// "r.txt:".
std::string refusal(const std::string& text) {
  Replay r;
  std::string error;
  EXPECT_FALSE(parseReplay(text, "r.txt", r, error)) << text;
  return error;
}

// Parses TEXT expecting success; on a refusal it prints the message and the text, and still
// returns the replay so the later checks run against whatever was filled in.
Replay accepted(const std::string& text) {
  Replay r;
  std::string error;
  EXPECT_TRUE(parseReplay(text, "r.txt", r, error)) << error << "\n" << text;
  return r;
}

// Writes each key as frame, d or u, then code, each followed by a space: a press and a release of
// 90 at frame 3 give "3d90 3u90 ", and a replay without keys gives "".
std::string keysOf(const Replay& r) {
  std::ostringstream s;
  for (const ReplayKey& k : r.keys) s << k.frame << (k.down ? "d" : "u") << k.code << " ";
  return s.str();
}

}  // namespace

// Each message is held to its start only, so the longer ones are cut short in the table.
TEST(ReplayReader, RefusesEveryMalformedFileNamingTheLine) {
  struct Case {
    const char* text;
    const char* where;  // "r.txt:LINE: " followed by this
  } const cases[] = {
      {"", "r.txt:1: not a replay file: it has no 'munyope-replay 1' line"},
      {"# only a comment\n\n", "r.txt:3: not a replay file: it has no"},
      {"seed 1\nmunyope-replay 1\n", "r.txt:1: not a replay file: the first item must be"},
      {"munyope-replay\n", "r.txt:1: the header has no version"},
      {"munyope-replay 2\n", "r.txt:1: replay version '2' is not supported"},
      {"munyope-replay x\n", "r.txt:1: replay version 'x' is not supported"},
      {"munyope-replay 1 1\n", "r.txt:1: unexpected '1' after the items"},
      {"munyope-replay 1\nmunyope-replay 1\n", "r.txt:2: a second 'munyope-replay' header"},
      {"munyope-replay 1\njump 3\n", "r.txt:2: unknown word 'jump'"},
      {"munyope-replay 1\nSEED 3\n", "r.txt:2: unknown word 'SEED'"},
      {"munyope-replay 1\nseed\n", "r.txt:2: 'seed' needs a number"},
      {"munyope-replay 1\nseed 4294967296\n", "r.txt:2: seed '4294967296' is out of range"},
      {"munyope-replay 1\nseed 99999999999999999999999\n", "r.txt:2: seed '9999"},
      {"munyope-replay 1\nseed -1\n", "r.txt:2: bad seed '-1'"},
      {"munyope-replay 1\nseed 0x10\n", "r.txt:2: bad seed '0x10'"},
      {"munyope-replay 1\nseed 1 2\n", "r.txt:2: unexpected '2' after the items"},
      {"munyope-replay 1\n\n3 down 0\n", "r.txt:3: key code '0' is out of range 1..65535"},
      {"munyope-replay 1\n3 down 65536\n", "r.txt:2: key code '65536' is out of range"},
      {"munyope-replay 1\n3 up\n", "r.txt:2: 'up' needs a key code"},
      {"munyope-replay 1\n3 down 9z\n", "r.txt:2: bad key code '9z'"},
      {"munyope-replay 1\n3 down 90 # z\n", "r.txt:2: unexpected '#' after the items"},
      {"munyope-replay 1\n3 press 90\n", "r.txt:2: unknown word 'press' after the frame"},
      {"munyope-replay 1\n3\n", "r.txt:2: frame 3 needs 'down C', 'up C', 'played' or 'end'"},
      {"munyope-replay 1\n2147483648 down 90\n", "r.txt:2: frame '2147483648' is out of range"},
      {"munyope-replay 1\n-1 down 90\n", "r.txt:2: bad frame number '-1'"},
      {"munyope-replay 1\n+1 down 90\n", "r.txt:2: bad frame number '+1'"},
      {"munyope-replay 1\n1.5 end\n", "r.txt:2: bad frame number '1.5'"},
      {"munyope-replay 1\n9 down 90\n8 up 90\n", "r.txt:3: frame 8 comes after frame 9"},
      {"munyope-replay 1\n9 end\n10 end\n", "r.txt:3: a second 'end' (the first is on line 2)"},
      {"munyope-replay 1\n9 end now\n", "r.txt:2: unexpected 'now' after the items"},
      {"munyope-replay 1\n1\vdown 2\n", "r.txt:2: bad frame number '1?down'"},
      {"munyope-replay 1\r\r\n", "r.txt:1: replay version '1?' is not supported"},
      // Damage before the last line is no cut end.
      {"munyope-replay 1\n187 dow\n5 up 90", "r.txt:2: unknown word 'dow' after the frame"},
  };
  for (const Case& c : cases) {
    const std::string error = refusal(c.text);
    // rfind from position 0 can only match at the start, which makes it a prefix test: a message
    // that merely holds the text somewhere later does not pass.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << "file:\n" << c.text << "\ngot: " << error;
    // Each refusal must stay on one line, even for a file with stray carriage returns or vertical
    // tabs.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(ReplayReader, AcceptsCommentsBlanksSpacingCrlfAndLeadingZeros) {
  // CRLF endings, tabs, spaces around words, comments before the header, leading zeros, the
  // largest seed, frame and code, and a last line with no newline, all in one file.
  const Replay r = accepted(
      "\n# a session\r\n"
      "  munyope-replay\t1  \r\n"
      "\t\r\n"
      "   # indented comment\n"
      "seed 0\n"
      "0003 down 0090\n"
      "  3\tup  90\t\r\n"
      "seed 4294967295\n"
      "2147483647 down 65535\n"
      "0000000000000000000000000000012 end");
  // Seeds keep their file order, and a seed of 0 is kept like any other.
  EXPECT_EQ(r.seeds, (std::vector<uint32_t>{0, 4294967295u}));
  EXPECT_EQ(keysOf(r), "3d90 3u90 2147483647d65535 ");
  // With an end line, the stop frame is that frame: 12, whatever its zeros.
  EXPECT_EQ(r.end, 12);
  EXPECT_EQ(r.stopFrame(), 12);
}

// A writer killed mid-line, or a power cut that leaves NUL bytes where the end of the file
// was: the file plays up to its last whole line, and the note says what was left off.
TEST(ReplayReader, AFileCutShortPlaysUpToItsLastWholeLine) {
  // The trailing space after "seed 1" shows that spacing at a line's end does not count as damage.
  const std::string whole = "munyope-replay 1\nseed 1 \n5 down 90\n9 end\n";
  const std::string nuls(4096, '\0');
  // END is empty where the file has no end line; NOTE is how cutShort must begin, and "" means the
  // file is whole.
  struct Case {
    std::string text;
    const char* keys;
    std::optional<int> end;
    const char* note;
  } const cases[] = {
      {"munyope-replay 1\nseed 1\n5 down 90\n187 dow",
       "5d90 ",
       {},
       "r.txt:4: the last line, '187 dow', is cut short; it plays up to the line before"},
      {"munyope-replay 1\n5 down 90\n6 up 90 7", "5d90 ", {}, "r.txt:3: the last line, '6 up"},
      {"munyope-replay 1\n9 end\nseed 1 2", "", 9, "r.txt:3: the last line, 'seed 1 2', is cut"},
      {"munyope-replay 1\n5 down 90\n" + nuls,
       "5d90 ",
       {},
       "r.txt: the file ends in 4096 NUL bytes, as a power cut leaves a file; it plays up to its "
       "last whole line, 2"},
      // After NUL bytes even a line that reads was cut: "6 up 9" was going to be "6 up 90".
      {"munyope-replay 1\n5 down 90\n6 up 9" + nuls.substr(0, 10),
       "5d90 ",
       {},
       "r.txt:3: the last line, '6 up 9', is cut short and the file ends in 10 NUL bytes"},
      // A file whose last line reads but has no newline is whole: written by hand, say.
      {"munyope-replay 1\n5 down 90\n6 up 90", "5d90 6u90 ", {}, ""},
      {whole, "5d90 ", 9, ""},
  };
  for (const Case& c : cases) {
    const Replay r = accepted(c.text);
    EXPECT_EQ(keysOf(r), c.keys) << c.text;
    EXPECT_EQ(r.end, c.end) << c.text;
    EXPECT_EQ(r.cutShort.rfind(c.note, 0), 0u) << c.text << "\ngot: " << r.cutShort;
    // cutShort is empty exactly when no note is expected, so a whole file must carry no note at
    // all.
    EXPECT_EQ(r.cutShort.empty(), *c.note == 0) << c.text;
  }
  // A cut last line that would have been a seed is dropped like any other, leaving no seeds.
  EXPECT_TRUE(accepted("munyope-replay 1\nseed 1 2").seeds.empty());
  // NUL bytes before the end are damage, refused as ever; so is a file cut before its header.
  using namespace std::string_literals;
  EXPECT_EQ(refusal("munyope-replay 1\n5 down 90\n\0\0\n6 up 90\n"s),
            "r.txt:3: unknown word '?"
            "?'; expected 'seed N', 'F down C', 'F up C', 'F played' or 'F end'");
  // A header cut by NUL bytes is not a replay at all: there is no whole line to play up to.
  EXPECT_EQ(refusal("munyope-rep" + nuls).rfind("r.txt:1: not a replay file: the first item", 0),
            0u);
}

TEST(ReplayReader, AByteOrderMarkAtTheStartIsAcceptedAndNowhereElse) {
  // The three UTF-8 byte-order-mark bytes before the header are skipped.
  const Replay r = accepted("\xEF\xBB\xBFmunyope-replay 1\nseed 3\n4 end\n");
  EXPECT_EQ(r.seeds, (std::vector<uint32_t>{3}));
  EXPECT_EQ(r.stopFrame(), 4);
  // The same bytes before a later line make its first word unknown.
  EXPECT_EQ(refusal("munyope-replay 1\n\xEF\xBB\xBFseed 3\n").rfind("r.txt:2: unknown word", 0),
            0u);
}

// A recording written while playing marks every second or so how far the session got, so
// that one killed before its end line plays back that far, past its last key.
TEST(ReplayReader, PlayedLinesCarryPlaybackPastTheLastKeyButNeverPastTheEnd) {
  // With no end line, the largest played frame (120) stops playback when it lies past the last
  // key's frame plus one (6).
  EXPECT_EQ(accepted("munyope-replay 1\n5 down 90\n60 played\n120 played\n").stopFrame(), 120);
  // Here the key at 130 wins: 130 + 1 = 131 is past the played mark of 60.
  EXPECT_EQ(accepted("munyope-replay 1\n60 played\n130 down 90\n").stopFrame(), 131);
  // Played lines out of order are not refused; the largest of them counts.
  EXPECT_EQ(accepted("munyope-replay 1\n120 played\n60 played\n").stopFrame(), 120);
  // An end line caps playback even below a played mark: 90, not 120.
  EXPECT_EQ(accepted("munyope-replay 1\n60 played\n120 played\n90 end\n").stopFrame(), 90);
  EXPECT_EQ(refusal("munyope-replay 1\n60 played 3\n"), "r.txt:2: unexpected '3' after the items");
  EXPECT_EQ(refusal("munyope-replay 1\n-1 played\n").rfind("r.txt:2: bad frame number", 0), 0u);
}

TEST(ReplayReader, EndTakesNoPartInOrderAndLaterKeysAreKeptButNeverRun) {
  // The end at 5 comes after a key at frame 20 and is still accepted: end is not held to the frame
  // order.
  const Replay r = accepted("munyope-replay 1\n20 down 90\n5 end\n30 up 90\n");
  EXPECT_EQ(r.stopFrame(), 5);
  ReplayFeed feed(r);
  std::vector<forms::KeyEvent> keys;
  // Feeding frames 0 to 4 hands out nothing, since both keys lie at or past the stop frame.
  for (int64_t f = 0; f < r.stopFrame(); ++f) feed.keysOf(f, keys);
  EXPECT_TRUE(keys.empty());
}

TEST(ReplayReader, WithoutEndPlaybackStopsAfterTheLastKeyFrame) {
  // No end line: one frame past the last key's frame, 41 + 1 = 42.
  EXPECT_EQ(accepted("munyope-replay 1\n7 down 90\n41 up 90\n").stopFrame(), 42);
  // No keys and no end: nothing to play, so 0.
  EXPECT_EQ(accepted("munyope-replay 1\nseed 5\n").stopFrame(), 0);
  // 2147483647 + 1 = 2147483648 needs more than 32 signed bits, so the stop frame is compared as a
  // long long.
  EXPECT_EQ(accepted("munyope-replay 1\n2147483647 up 1\n").stopFrame(), 2147483648LL);
}

TEST(ReplayFeed, HandsOutKeysFrameByFrameAndSeedsInFileOrder) {
  // Two presses on one frame, and seeds placed between keys, which are handed out apart from them.
  const Replay r =
      accepted("munyope-replay 1\n2 down 38\n2 down 90\nseed 7\n4 up 38\nseed 8\n10 end\n");
  ReplayFeed feed(r);
  std::vector<std::string> frames;
  for (int64_t f = 0; f < r.stopFrame(); ++f) {
    std::vector<forms::KeyEvent> keys;
    feed.keysOf(f, keys);
    std::string s;
    for (auto k : keys) s.append(k.down ? "d" : "u").append(std::to_string(k.code)).append(" ");
    frames.push_back(s);
  }
  // Ten frames for an end at 10; both presses on frame 2 come in file order.
  EXPECT_EQ(frames, (std::vector<std::string>{"", "", "d38 d90 ", "", "u38 ", "", "", "", "", ""}));
  EXPECT_EQ(feed.nextSeed(), 7u);
  EXPECT_EQ(feed.nextSeed(), 8u);
  // After the last seed, nextSeed gives nullopt rather than repeating one.
  EXPECT_EQ(feed.nextSeed(), std::nullopt);
}

TEST(ReplayReader, ReadsFilesAndSaysWhenOneCannotBeRead) {
  if (MUNYOPE_WINDOWS) GTEST_SKIP() << "POSIX's paths: a name under the device /dev/null";
  Replay r;
  std::string error;
  // A path below a file: the reason is the system's text for ENOTDIR.
  EXPECT_FALSE(loadReplay("/dev/null/r.txt", r, error));
  EXPECT_EQ(error, "/dev/null/r.txt: cannot read the replay file: Not a directory");
  EXPECT_FALSE(loadReplay("/", r, error));
  EXPECT_EQ(error, "/: cannot read the replay file: Is a directory");
}

// What is not a replay is refused as soon as that shows, however much more there is to read;
// a replay arriving through a pipe reads as from a file.
TEST(ReplayReader, ReadsWithinABoundAndFromPipes) {
  if (MUNYOPE_WINDOWS) GTEST_SKIP() << "POSIX's /dev/zero and /dev/fd, and a pipe from sh";
  Replay r;
  std::string error;
  EXPECT_FALSE(loadReplay("/dev/zero", r, error));
  EXPECT_EQ(error.rfind("/dev/zero:1: not a replay file: the first item must be", 0), 0u) << error;
  // An endless stream of comment lines, each one valid, so only the 64 MiB bound can stop the
  // read.
  FILE* yes = popen("yes '# munyope' 2>/dev/null", "r");
  ASSERT_TRUE(yes);
  // Opening /dev/fd/N reads the pipe's end already held open by popen.
  const std::string endless = "/dev/fd/" + std::to_string(fileno(yes));
  EXPECT_FALSE(loadReplay(endless, r, error));
  EXPECT_EQ(error, endless +
                       ": cannot read the replay file: it is larger than 64 MiB, far more than any "
                       "session");
  pclose(yes);
  // Three lines through a pipe: the last key, at frame 3, gives a stop frame of 3 + 1 = 4.
  FILE* pipe = popen("printf 'munyope-replay 1\\nseed 5\\n3 down 90\\n'", "r");
  ASSERT_TRUE(pipe);
  EXPECT_TRUE(loadReplay("/dev/fd/" + std::to_string(fileno(pipe)), r, error)) << error;
  EXPECT_EQ(r.stopFrame(), 4);
  pclose(pipe);
}

// What the recorder writes reads back as the same session, with or without its end line.
TEST(Recorder, WritesAReplayThatReadsBackLineByLine) {
  const testing_support::ScratchFolder scratch;
  const std::string path = scratch / "recorder_test.txt";
  std::string error;
  auto rec = Recorder::open(path, error, platform::kOutputFiles);
  ASSERT_TRUE(rec) << error;
  rec->seed(4294967295u);
  rec->key(0, true, 32);
  rec->key(31, false, 32);
  Replay r;
  // Nothing waits in a buffer: a session killed here plays back to frame 31.
  ASSERT_TRUE(loadReplay(path, r, error)) << error;
  EXPECT_EQ(keysOf(r), "0d32 31u32 ");
  // The release at frame 31 gives 31 + 1 = 32.
  EXPECT_EQ(r.stopFrame(), 32);
  rec->seed(12);
  // A played mark at 60 carries playback past the last key, with no end line yet.
  rec->played(60);
  ASSERT_TRUE(loadReplay(path, r, error)) << error;
  EXPECT_EQ(r.stopFrame(), 60);
  rec->end(77);
  ASSERT_FALSE(rec->failed()) << rec->error();
  // Destroying the recorder closes its file before the last read.
  rec.reset();
  ASSERT_TRUE(loadReplay(path, r, error)) << error;
  EXPECT_EQ(r.seeds, (std::vector<uint32_t>{4294967295u, 12}));
  EXPECT_EQ(r.stopFrame(), 77);

  // Everything above has already run and counted by the time the skip is taken.
  if (MUNYOPE_WINDOWS) GTEST_SKIP() << "the rest: POSIX's paths, a name under the device /dev/null";
  // open returns nothing on failure, and the message names both the path and the system's reason.
  EXPECT_FALSE(Recorder::open("/dev/null/r.txt", error, platform::kOutputFiles));
  EXPECT_EQ(error, "cannot write the recording /dev/null/r.txt: Not a directory");
}
