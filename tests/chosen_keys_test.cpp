// Keys of the player's choosing in the real window (SDL's dummy video, keys pushed as SDL's
// events): the game gets its own keys for them, so a run flown with WASD and Space records the
// same replay as one flown with the arrows and Z; and the keys screen (F1) chooses them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/viewer.h"
#include "common/file_path.h"
#include "draw/fonts.h"
#include "file_text.h"
#include "game/state.h"
#include "key_events_text.h"
#include "platform/font_lookup.h"
#include "platform/output_file.h"
#include "platform/window.h"
#include "scratch_folder.h"
#include "session/recorder.h"
#include "session/replay.h"
#include "session/session.h"
#include "session/theatre.h"
#include "session/trace.h"
#include "settings/settings.h"

using namespace platform;
using testing_support::slurp;

namespace {

void push(SDL_Keycode key, bool down, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

void tap(SDL_Keycode key) {
  push(key, true);
  push(key, false);
}

class ChosenKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    text = platform::openText(error);
    ASSERT_TRUE(text) << error;
    composer = std::make_unique<draw::Composer>(*text);
    window = Window::open(1, false, *composer, error);
    ASSERT_TRUE(window) << error;
  }
  // What the game gets in the next frame: "+37 -90".
  std::string frame() {
    std::vector<KeyEvent> keys;
    EXPECT_TRUE(window->poll(keys));
    return testing_support::written(keys);
  }
  // Plays 150 frames pressing KEYS (left, up, right, down, fire) at set frames, recording to
  // REPLAY and tracing to TRACE.
  void fly(const settings::Settings& s, const SDL_Keycode (&keys)[5], const std::string& replay,
           const std::string& trace) {
    window->useSettings(s);
    std::string error;
    session::Outputs outputs;
    outputs.push_back(session::Recorder::open(replay, error, platform::kOutputFiles));
    outputs.push_back(session::TraceWriter::open(trace, error, platform::kOutputFiles));
    ASSERT_TRUE(outputs[0] && outputs[1]) << error;
    auto g = std::make_unique<game::Game>();
    uint32_t seed = 7;
    session::Session run(
        *g, {}, nullptr, [&] { return seed++; }, std::move(outputs));
    run.start();
    const struct {
      int frame, action;
      bool down;
    } steps[] = {{2, 4, true},   {4, 4, false},   {40, 3, true},  {55, 4, true},  {57, 4, false},
                 {60, 3, false}, {62, 2, true},   {80, 1, true},  {90, 2, false}, {95, 1, false},
                 {100, 0, true}, {120, 0, false}, {121, 4, true}, {140, 4, false}};
    std::vector<KeyEvent> got;
    for (int f = 0; f < 150; ++f) {
      for (const auto& step : steps)
        if (step.frame == f) push(keys[step.action], step.down);
      window->setRules(inputRules(g->s, run.watching()));
      got.clear();
      ASSERT_TRUE(window->poll(got));
      run.step(got);
    }
    run.finish();
  }

  std::unique_ptr<draw::Text> text;
  std::unique_ptr<draw::Composer> composer;
  std::unique_ptr<Window> window;
};

game::GameState playing() {
  game::GameState s;
  s.playing = 1;
  return s;
}

settings::Settings wasd() {
  settings::Settings s = settings::defaults();
  s.keys = {{{SDLK_LEFT, SDLK_a},
             {SDLK_UP, SDLK_w},
             {SDLK_RIGHT, SDLK_d},
             {SDLK_DOWN, SDLK_s},
             {SDLK_z, SDLK_SPACE}}};
  return s;
}

}  // namespace

TEST_F(ChosenKeys, TheGameGetsItsOwnKeyForEachChosenOne) {
  window->useSettings(wasd());
  window->setRules({.focusPauses = true, .pauseKeyPauses = true, .anyButtonFires = false});
  tap(SDLK_a);
  EXPECT_EQ(frame(), "+37 -37");
  tap(SDLK_SPACE);
  tap(SDLK_LEFT);
  EXPECT_EQ(frame(), "+90 -90 +37 -37");
  // An arrow or Z no longer chosen is a key like any other, never its action's.
  settings::Settings s = settings::defaults();
  s.keys[settings::kLeft] = {SDLK_a};
  s.keys[settings::kFire] = {SDLK_LEFT};
  window->useSettings(s);
  tap(SDLK_LEFT);
  tap(SDLK_z);
  EXPECT_EQ(frame(), "+90 -90 +285 -285");
}

// Fire with Z or Space: letting go of one of them leaves the missile's key held while the other
// is; the action goes with the last of its keys, whichever it is.
TEST_F(ChosenKeys, AnActionHeldByTwoKeysIsLetGoWithTheLast) {
  window->useSettings(wasd());
  window->setRules({.focusPauses = true, .pauseKeyPauses = true, .anyButtonFires = false});
  const struct {
    SDL_Keycode held, letGo;
    const char* game;
  } pairs[] = {{SDLK_z, SDLK_SPACE, "90"}, {SDLK_a, SDLK_LEFT, "37"}};
  for (const auto& p : pairs) {
    push(p.held, true);
    push(p.letGo, true);
    push(p.letGo, false);
    EXPECT_EQ(frame(), std::string("+") + p.game + " +" + p.game);
    push(p.held, false);
    EXPECT_EQ(frame(), std::string("-") + p.game);
  }
}

// The README's fire = Z Space, with T as well, and A in place of the left arrow: watching a
// replay, Space still pauses, the left arrow still seeks and T still takes over; the game-over
// box still closes on Space. Only the game reads them as its own keys.
TEST_F(ChosenKeys, TheViewerAndTheBoxReadAKeyAsPressedAndOnlyTheGameAsItsAction) {
  settings::Settings s = settings::defaults();
  s.keys[settings::kFire] = {SDLK_z, SDLK_SPACE, SDLK_t};
  s.keys[settings::kLeft] = {SDLK_a};
  window->useSettings(s);
  session::Replay replay;
  std::string error;
  ASSERT_TRUE(session::loadReplay(std::string(MUNYOPE_SOURCE_DIR) + "/tests/data/bot-game.replay",
                                  replay, error))
      << error;
  game::Game g;
  session::Session run(g, {}, &replay, nullptr);
  run.start();
  session::Theatre theatre(run);
  theatre.survey();
  theatre.seek(2000);
  app::Viewer viewer(theatre, 60, 1.0);
  // What the viewer is asked for by the keys since the last look, as a watching run hands them.
  auto watch = [&] {
    window->setRules(inputRules(g.s, run.watching()));
    std::vector<KeyEvent> keys;
    EXPECT_TRUE(window->poll(keys));
    bool takeOver = false;
    for (const KeyEvent& k : keys) takeOver |= viewer.key(k, {}) == app::Viewer::Asked::takeOver;
    return takeOver;
  };
  tap(SDLK_SPACE);
  EXPECT_FALSE(watch());
  EXPECT_TRUE(viewer.paused()) << "Space did not pause the viewer";
  tap(SDLK_LEFT);
  watch();
  EXPECT_EQ(theatre.shown(), 2000 - 5 * 60) << "the left arrow did not seek back";
  tap(SDLK_a);
  watch();
  EXPECT_EQ(theatre.shown(), 2000 - 5 * 60) << "A seeks as the left arrow";
  tap(SDLK_t);
  EXPECT_TRUE(watch()) << "T did not take over";

  // In play the game gets its own keys for them, as a replay records.
  window->setRules(inputRules(playing(), false));
  tap(SDLK_SPACE);
  tap(SDLK_t);
  tap(SDLK_a);
  EXPECT_EQ(frame(), "+90 -90 +90 -90 +37 -37");

  // The game-over box closes on Space: the window is not closed by what comes after it.
  const draw::Frame shown;
  tap(SDLK_SPACE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(window->messageBox(shown, "Game over", "")) << "Space did not close the box";
}

// Losing the focus pauses a game unless the player said it should not.
TEST_F(ChosenKeys, LosingTheFocusPausesUnlessThePlayerSaidNot) {
  for (const bool pauses : {true, false}) {
    settings::Settings s = settings::defaults();
    s.focusPauses = pauses;
    window->useSettings(s);
    window->setRules({.focusPauses = true, .pauseKeyPauses = true, .anyButtonFires = false});
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    frame();
    EXPECT_EQ(window->paused(), pauses);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    frame();
    EXPECT_FALSE(window->paused());
  }
}

// The same run flown with WASD and Space, and with the arrows and Z: the same replay, byte for
// byte, which plays back headless to what the session traced.
TEST_F(ChosenKeys, ARunFlownWithChosenKeysRecordsAsTheGamesOwnKeys) {
  const testing_support::ScratchFolder dir;
  fly(settings::defaults(), {SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_z},
      dir / "arrows.replay", dir / "arrows.jsonl");
  fly(wasd(), {SDLK_a, SDLK_w, SDLK_d, SDLK_s, SDLK_SPACE}, dir / "wasd.replay",
      dir / "wasd.jsonl");
  const std::string replay = slurp(dir / "wasd.replay");
  EXPECT_NE(replay.find("\n40 down 40\n"), std::string::npos) << replay;
  EXPECT_NE(replay.find("\n121 down 90\n"), std::string::npos) << replay;
  EXPECT_EQ(replay, slurp(dir / "arrows.replay"));
  EXPECT_TRUE(slurp(dir / "wasd.jsonl") == slurp(dir / "arrows.jsonl"));
  if (MUNYOPE_WINDOWS) GTEST_SKIP() << "plays the recording back through a POSIX shell";
  const std::string cmd = "'" MUNYOPE_BINARY "' --headless --replay '" + dir / "wasd.replay" +
                          "' --trace '" + dir / "replayed.jsonl" + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_TRUE(slurp(dir / "wasd.jsonl") == slurp(dir / "replayed.jsonl"));
}

// F1 on the title card: Return and a key adds it to the chosen action, the window's own keys
// and another action's are refused, Delete clears, Esc leaves; none of it reaches the game.
TEST_F(ChosenKeys, TheKeysScreenChoosesKeysAndRefusesTheWindowsAndTakenOnes) {
  int chosen = 0;
  window->onKeysChosen([&] { ++chosen; });
  window->setRules({.focusPauses = true, .pauseKeyPauses = false, .anyButtonFires = true});
  const draw::Frame shown;
  window->present(shown, {});  // the keys screen is drawn over the frame last shown
  push(SDLK_F1, true);
  tap(SDLK_RETURN);  // left: adds
  tap(SDLK_SPACE);
  tap(SDLK_DOWN);  // up: Up is its key, Left is left's, F11 and P the window's
  tap(SDLK_RETURN);
  tap(SDLK_LEFT);
  tap(SDLK_RETURN);
  tap(SDLK_F11);
  tap(SDLK_RETURN);
  tap(SDLK_p);
  tap(SDLK_DOWN);  // right: cleared, then D
  tap(SDLK_DELETE);
  tap(SDLK_RETURN);
  tap(SDLK_d);
  tap(SDLK_ESCAPE);
  push(SDLK_F1, false);
  EXPECT_EQ(frame(), "");
  const settings::Settings s = window->settings();
  EXPECT_EQ(s.keys[settings::kLeft], (std::vector<int>{SDLK_LEFT, SDLK_SPACE}));
  EXPECT_EQ(s.keys[settings::kUp], (std::vector<int>{SDLK_UP}));
  EXPECT_EQ(s.keys[settings::kRight], (std::vector<int>{SDLK_d}));
  EXPECT_EQ(chosen, 3);
  window->setRules({.focusPauses = true, .pauseKeyPauses = true, .anyButtonFires = false});
  tap(SDLK_SPACE);
  tap(SDLK_RIGHT);
  tap(SDLK_d);
  EXPECT_EQ(frame(), "+37 -37 +335 -335 +39 -39");

  // In a game, and watching a replay, F1 is a key like any other.
  tap(SDLK_F1);
  EXPECT_EQ(frame(), "+112 -112");
  window->setRules(inputRules(game::GameState{}, true));
  tap(SDLK_F1);
  EXPECT_EQ(frame(), "+112 -112");
}
