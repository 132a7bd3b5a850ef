// A pad in the real window, through SDL's virtual joystick: plugged in and pulled out while the
// game runs, its d-pad, stick and buttons reach the game as the arrow keys and Z.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/file_path.h"
#include "draw/fonts.h"
#include "key_events_text.h"
#include "platform/font_lookup.h"
#include "platform/output_file.h"
#include "platform/window.h"
#include "scratch_folder.h"
#include "session/recorder.h"
#include "session/session.h"
#include "session/trace.h"
#include "settings/settings.h"

using namespace draw;
using namespace platform;

namespace {

class Gamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);  // a window that needs no display
    std::string error;
    text = platform::openText(error);
    ASSERT_TRUE(text) << error;
    composer = std::make_unique<Composer>(*text);
    window = Window::open(1, false, *composer, error);
    ASSERT_TRUE(window) << error;
    window->setRules({.focusPauses = true, .pauseKeyPauses = true, .anyButtonFires = false});
  }
  // A pad as SDL's own game-controller mapping sees it: every button and axis.
  int plugIn() {
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    EXPECT_TRUE(SDL_IsGameController(index));
    SDL_Joystick* j = SDL_JoystickOpen(index);  // the handle that sets its state
    joysticks.push_back(j);
    return static_cast<int>(joysticks.size()) - 1;
  }
  void button(int pad, SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joysticks[pad], b, down ? 1 : 0);
  }
  // Button B of PAD pressed (DOWN) or let go, then what the game gets in the next frame.
  std::string frameAfter(int pad, SDL_GameControllerButton b, bool down) {
    button(pad, b, down);
    return frame();
  }
  void axis(int pad, SDL_GameControllerAxis a, int value) {
    SDL_JoystickSetVirtualAxis(joysticks[pad], a, static_cast<Sint16>(value));
  }
  void pullOut(int pad) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joysticks[pad]);
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
      if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
  }
  // What the game gets in the next frame: "+37 -90".
  std::string frame() {
    std::vector<KeyEvent> keys;
    EXPECT_TRUE(window->poll(keys));
    return testing_support::written(keys);
  }
  void TearDown() override {
    for (SDL_Joystick* j : joysticks) SDL_JoystickClose(j);
  }
  std::unique_ptr<draw::Text> text;
  std::unique_ptr<Composer> composer;
  std::unique_ptr<Window> window;
  std::vector<SDL_Joystick*> joysticks;
};

}  // namespace

TEST_F(Gamepad, DpadStickAndSouthButtonAreTheArrowsAndZ) {
  const int pad = plugIn();
  EXPECT_EQ(frame(), "");
  EXPECT_EQ(frameAfter(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), "+37");
  button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  EXPECT_EQ(frameAfter(pad, SDL_CONTROLLER_BUTTON_A, true), "-37 +90");
  EXPECT_EQ(frameAfter(pad, SDL_CONTROLLER_BUTTON_A, false), "-90");
  axis(pad, SDL_CONTROLLER_AXIS_LEFTY, 5000);  // inside the dead zone
  EXPECT_EQ(frame(), "");
  axis(pad, SDL_CONTROLLER_AXIS_LEFTY, 32767);
  EXPECT_EQ(frame(), "+40");
  axis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  axis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
  EXPECT_EQ(frame(), "+37 -40");
  button(pad, SDL_CONTROLLER_BUTTON_B, true);  // other buttons do nothing in a game
  EXPECT_EQ(frame(), "");
}

// The fire buttons the player chose fire, and the south one then does not.
TEST_F(Gamepad, TheChosenFireButtonsFire) {
  settings::Settings s = settings::defaults();
  s.padFire = {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};
  window->useSettings(s);
  const int pad = plugIn();
  EXPECT_EQ(frame(), "");
  EXPECT_EQ(frameAfter(pad, SDL_CONTROLLER_BUTTON_B, true), "+90");
  EXPECT_EQ(frameAfter(pad, SDL_CONTROLLER_BUTTON_B, false), "-90");
  EXPECT_EQ(frameAfter(pad, SDL_CONTROLLER_BUTTON_A, true), "");
  EXPECT_EQ(frameAfter(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true), "+90");
}

TEST_F(Gamepad, PadsAndKeyboardHoldTogetherAndAPulledPadLetsGo) {
  const int one = plugIn(), two = plugIn();
  EXPECT_EQ(frame(), "");
  EXPECT_EQ(frameAfter(one, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), "+39");
  button(two, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  EXPECT_EQ(frameAfter(two, SDL_CONTROLLER_BUTTON_DPAD_UP, true), "+38");
  // Still held on the second pad.
  EXPECT_EQ(frameAfter(one, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false), "");
  pullOut(two);
  EXPECT_EQ(frame(), "-38 -39");
  // Hot-plugged while the game runs, it just works.
  const int three = plugIn();
  EXPECT_EQ(frameAfter(three, SDL_CONTROLLER_BUTTON_A, true), "+90");
}

TEST_F(Gamepad, OnTheTitleCardAnyButtonIsAKeyPress) {
  window->setRules({.focusPauses = true, .pauseKeyPauses = false, .anyButtonFires = true});
  const int pad = plugIn();
  EXPECT_EQ(frame(), "");
  button(pad, SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(frame(), "+90");
  // The game has started: the held button stops counting.
  window->setRules({.focusPauses = true, .pauseKeyPauses = true, .anyButtonFires = false});
  EXPECT_EQ(frame(), "-90");
}

// Any pad button closes the game-over box, and neither its press nor its release reaches the
// game; a direction held through the box is still the game's afterwards.
TEST_F(Gamepad, AnyButtonClosesTheGameOverBoxAndStaysWithIt) {
  const int pad = plugIn();
  button(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  EXPECT_EQ(frame(), "+38");
  button(pad, SDL_CONTROLLER_BUTTON_Y, true);
  const Uint64 opened = SDL_GetTicks64();
  EXPECT_TRUE(window->messageBox(Frame(), "SCORE 0", "GAME OVER", 10000));
  EXPECT_LT(SDL_GetTicks64() - opened, 5000u) << "the box waited for its own timeout";
  button(pad, SDL_CONTROLLER_BUTTON_Y, false);
  EXPECT_EQ(frame(), "");
  button(pad, SDL_CONTROLLER_BUTTON_A, true);  // the same with the fire button
  EXPECT_TRUE(window->messageBox(Frame(), "SCORE 0", "GAME OVER", 10000));
  button(pad, SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(frame(), "");
  button(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  EXPECT_EQ(frame(), "-38");
}

namespace {

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// A session played with a pad records the keys the game got, an ordinary replay: played back
// headless, it traces byte for byte what the session traced.
TEST_F(Gamepad, APadSessionRecordsAReplayThatPlaysBackTheSame) {
  // (scripts/test-windows.sh plays replays back through munyope.exe from outside instead.)
  if (MUNYOPE_WINDOWS) GTEST_SKIP() << "plays the recording back through a POSIX shell";
  const testing_support::ScratchFolder dir;
  std::string error;
  session::Outputs outputs;
  outputs.push_back(
      session::Recorder::open(common::textOf(dir / "pad.replay"), error, platform::kOutputFiles));
  outputs.push_back(session::TraceWriter::open(common::textOf(dir / "session.jsonl"), error,
                                               platform::kOutputFiles));
  ASSERT_TRUE(outputs[0] && outputs[1]) << error;
  auto g = std::make_unique<game::Game>();
  uint32_t seed = 11;
  // The game-over box is answered at once.
  session::Session run(
      *g, {}, nullptr, [&] { return seed++; }, std::move(outputs));
  run.start();

  const int pad = plugIn();
  constexpr int kAxis = 100;  // `which` above this is an axis of the stick
  struct Step {
    int frame, which, value;
  } const steps[] = {
      {3, SDL_CONTROLLER_BUTTON_START, 1},
      {5, SDL_CONTROLLER_BUTTON_START, 0},
      {50, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1},
      {60, SDL_CONTROLLER_BUTTON_A, 1},
      {62, SDL_CONTROLLER_BUTTON_A, 0},
      {70, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0},
      {75, kAxis + SDL_CONTROLLER_AXIS_LEFTX, 30000},
      {95, kAxis + SDL_CONTROLLER_AXIS_LEFTX, 0},
      {96, SDL_CONTROLLER_BUTTON_A, 1},
  };
  std::vector<KeyEvent> keys;
  for (int f = 0; f < 120; ++f) {
    for (const Step& s : steps) {
      if (s.frame != f) continue;
      if (s.which >= kAxis)
        axis(pad, static_cast<SDL_GameControllerAxis>(s.which - kAxis), s.value);
      else
        button(pad, static_cast<SDL_GameControllerButton>(s.which), s.value != 0);
    }
    window->setRules(inputRules(g->s, run.watching()));
    keys.clear();
    ASSERT_TRUE(window->poll(keys));
    run.step(keys);
  }
  run.finish();
  for (const auto& out : run.outputs()) ASSERT_FALSE(out->failed()) << out->error();

  const std::string replay = slurp(dir / "pad.replay");
  for (const char* line : {"3 down 90", "5 up 90", "50 down 40", "60 down 90", "62 up 90",
                           "70 up 40", "75 down 39", "95 up 39", "96 down 90", "120 end"})
    EXPECT_NE(replay.find(std::string("\n") + line + "\n"), std::string::npos) << line << "\n"
                                                                               << replay;
  const std::string cmd = "'" MUNYOPE_BINARY "' --headless --replay '" + dir / "pad.replay" +
                          "' --trace '" + dir / "replayed.jsonl" + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string session = slurp(dir / "session.jsonl");
  EXPECT_GT(session.size(), 10000u);
  EXPECT_TRUE(session == slurp(dir / "replayed.jsonl"));
}
