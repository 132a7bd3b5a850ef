// What the game gets from the keyboard and the pads, and the pause's key bookkeeping.
#include "platform/input.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/state.h"

using namespace platform;

namespace {

// Runs a script of input events and writes what the game got: "+37" a press, "-37" a release.
// Script words: K+37 / K-37 a keyboard key down / up, K+32=90 key 32 down as the game's 90 (a
// chosen key), R+37 a key repeat, P=5 the pads now hold
// these PadKey bits, F- / F+ the window loses / gets the focus, B+ / B- the game-over box opens /
// closes, C122 the run time claims key 122 (F11), | a frame ends (written as "|" when paused).
std::string run(Input& in, const std::string& script) {
  std::istringstream words(script);
  std::string w, got;
  std::vector<KeyEvent> keys;
  auto word = [&](const std::string& out) {
    if (!got.empty()) got += ' ';
    got += out;
  };
  auto flush = [&] {
    in.take(keys);
    for (const KeyEvent& k : keys) {
      std::string out = std::to_string(k.code);
      out.insert(out.begin(), k.down ? '+' : '-');
      word(out);
    }
    keys.clear();
  };
  while (words >> w) {
    const int n = w.size() > 2 ? std::stoi(w.substr(2)) : 0;
    const size_t as = w.find('=', 2);
    const int code = as == std::string::npos ? n : std::stoi(w.substr(as + 1));
    if (w.starts_with("K+"))
      in.keyboard(true, n, code, false);
    else if (w.starts_with("K-"))
      in.keyboard(false, n, code, false);
    else if (w.starts_with("R+"))
      in.keyboard(true, n, code, true);
    else if (w.starts_with("P="))
      in.pads(static_cast<uint8_t>(n));
    else if (w == "F-")
      in.focus(false);
    else if (w == "F+")
      in.focus(true);
    else if (w == "B+")
      in.boxOpen(true);
    else if (w == "B-")
      in.boxOpen(false);
    else if (w.starts_with("C"))
      in.claim(std::stoi(w.substr(1)));
    else if (w == "|" && in.paused())
      word("|");
    else if (w == "|")
      continue;
    else
      ADD_FAILURE() << "bad script word " << w;
    flush();
  }
  return got;
}

struct Case {
  const char* what;
  InputRules rules;
  const char* script;
  const char* game;  // what the game got
};

// The rules the run sets (inputRules): in a game, on the title card, and watching a replay.
game::GameState playing(double playing) {
  game::GameState s;
  s.playing = playing;
  return s;
}
const InputRules kInGame = inputRules(playing(1), false);
const InputRules kTitle = inputRules(playing(0), false);
void expectAll(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    Input in;
    in.setRules(c.rules);
    EXPECT_EQ(run(in, c.script), c.game) << c.what;
  }
}

const InputRules kReplay = inputRules(playing(1), true);

}  // namespace

TEST(Input, TheKeyboardAloneReachesTheGameAsItAlwaysDid) {
  expectAll({
      {"presses, repeats, releases", kInGame, "K+37 R+37 R+37 K+90 K-90 K-37",
       "+37 +37 +37 +90 -90 -37"},
      {"any key, on the title card too", kTitle, "K+32 K-32 K+80 K-80", "+32 -32 +80 -80"},
      {"a release of a key never pressed here", kInGame, "K-39", ""},
      {"F11 is the run time's, its release too", kInGame, "C122 K-122 K+37", "+37"},
  });
}

// The Alt of Alt+Enter is the run time's: the window claims the Return, and Alt waits to be
// known as a key of the game (18 Alt, 13 Return, 122 F11, 32 space).
TEST(Input, AnAltThatStartsAChordNeverReachesTheGame) {
  expectAll({
      {"Alt+Enter on the title card", kTitle, "K+18 | C13 | K-13 K-18 |", ""},
      {"held Alt, twice Enter", kTitle, "K+18 R+18 C13 K-13 C13 K-13 K-18", ""},
      {"Alt+F11", kTitle, "K+18 C122 K-122 K-18", ""},
      {"Alt alone: pressed as it is let go", kTitle, "K+18 | R+18 | K-18", "+18 -18"},
      {"Alt with another key, either let go first", kTitle, "K+18 | K+32 K-18 K-32",
       "+18 +32 -18 -32"},
      {"...once a key, Alt repeats as any key", kInGame, "K+18 K+32 R+18 K-18 K-32",
       "+18 +32 +18 -18 -32"},
      {"Alt with a pad button", kTitle, "K+18 P=16 K-18 P=0", "+18 +90 -18 -90"},
      {"Alt in play, then Alt+Enter while Z is held", kInGame, "K+18 K-18 K+90 K+18 C13 K-18 K-90",
       "+18 -18 +90 -90"},
      {"Alt let go while paused stays with the pause", kInGame, "K+18 F- K-18 | F+", "|"},
  });
}

TEST(Input, APadAndTheKeyboardHoldOneSetOfKeys) {
  expectAll({
      {"the pad alone", kInGame, "P=1 P=0 P=16 P=0", "+37 -37 +90 -90"},
      {"held on both, let go on the keyboard", kInGame, "K+37 P=1 K-37", "+37"},
      {"held on both, let go on the pad", kInGame, "P=1 K+37 P=0", "+37 +37"},
      {"...then on the other", kInGame, "P=1 K+37 P=0 K-37", "+37 +37 -37"},
      {"both directions of an axis", kInGame, "P=1 K+39 P=0 K-39", "+37 +39 -37 -39"},
      {"two bits at once, one let go", kInGame, "P=5 P=4 P=0", "+37 +39 -37 -39"},
  });
}

// Keys the player chose for an action (32 Space as fire, 90): the action is held while any of
// its keys or the pad holds it, and a key's release means what its press meant.
TEST(Input, AnActionIsLetGoWithTheLastKeyThatHeldIt) {
  expectAll({
      {"two keys, the chosen one let go first", kInGame, "K+90 K+32=90 K-32=90 K-90",
       "+90 +90 -90"},
      {"two keys, the game's own let go first", kInGame, "K+32=90 K+90 K-90 K-32=90",
       "+90 +90 -90"},
      {"a chosen key and the pad", kInGame, "K+32=90 P=16 K-32=90 P=0", "+90 -90"},
      {"let go as something else", kInGame, "K+32=90 K-32", "+90 -90"},
  });
}

TEST(Input, PausingKeepsKeysFromTheGameAndReleasesWhatWasLetGoMeanwhile) {
  expectAll({
      {"focus lost with keys held, let go while paused", kInGame, "K+37 P=16 F- | K-37 P=0 | F+ |",
       "+37 +90 | | -37 -90"},
      {"still held when play resumes: nothing to release", kInGame, "K+37 F- | F+ K-37",
       "+37 | -37"},
      {"pressed while paused: never reaches the game", kInGame, "F- K+39 P=2 | F+ | K-39 P=0", "|"},
      {"P pauses and resumes; it never reaches the game", kInGame, "K+80 | K-80 | K+80 K-80 K+38",
       "| | +38"},
      {"a held P repeats without resuming", kInGame, "K+80 R+80 R+80 | K-80 |", "| |"},
      {"Pause as P", kInGame, "K+19 K-19 | K+19 K-19 |", "|"},
      {"P on the title card is any key", kTitle, "K+80 | K-80", "+80 -80"},
      {"paused by P, focus back: still paused", kInGame, "K+80 K-80 F- F+ | K+80 |", "|"},
      {"a replay never pauses by itself", kReplay, "F- | F+ K+80 |", "|"},
  });
}

TEST(Input, TheGameOverBoxKeepsItsKeys) {
  expectAll({
      {"pressed into the box: neither press nor release", kInGame, "B+ K+13 B- K-13", ""},
      {"a pad button into the box: nothing after either", kInGame, "B+ P=16 B- P=0", ""},
      {"let go in the box: lost for the game, as always", kInGame, "K+37 B+ K-37 B- K+38",
       "+37 +38"},
      {"P in the box is the box's", kInGame, "B+ K+80 B- K-80 |", ""},
      {"a key pressed into the box repeats into the game", kInGame, "B+ K+39 B- R+39 K-39",
       "+39 -39"},
  });
}

TEST(Input, APadReadsAsArrowsAndZ) {
  auto keys = [](PadReading r, bool title = false) { return static_cast<int>(padKeys(r, title)); };
  EXPECT_EQ(keys({}), 0);
  EXPECT_EQ(keys({.left = true}), kPadLeft);
  EXPECT_EQ(keys({.up = true, .right = true}), kPadUp | kPadRight);
  EXPECT_EQ(keys({.down = true}), kPadDown);
  EXPECT_EQ(keys({.south = true}), kPadZ);
  struct Stick {
    int x, y, keys;
  } const sticks[] = {
      {kStickDeadZone, -kStickDeadZone, 0},  // inside the dead zone
      {kStickDeadZone + 1, 0, kPadRight},
      {-32768, 0, kPadLeft},
      {0, 32767, kPadDown},
      {0, -kStickDeadZone - 1, kPadUp},
      {30000, 30000, kPadRight | kPadDown},
      {-3000, 2500, 0},  // a worn stick at rest
  };
  for (const Stick& s : sticks)
    EXPECT_EQ(keys({.stickX = s.x, .stickY = s.y}), s.keys) << s.x << "," << s.y;
  // Other buttons: nothing in a game; on the title card they are key presses (Z).
  EXPECT_EQ(keys({.other = true}), 0);
  EXPECT_EQ(keys({.other = true}, true), kPadZ);
  EXPECT_EQ(keys({.left = true}, true), kPadLeft);
}
