// A game on its window with a fixed random seed, a recorded message box and the game's own
// clock, for the game procedure tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "forms/keys.h"
#include "game/game.h"
#include "session/clock.h"

namespace gametest {

using forms::KeyEvent;
using namespace forms;  // the key table

class GameTest : public ::testing::Test {
 protected:
  GameTest() {
    g.f.rt.takeSeed = [this] { return nextSeed++; };
    g.f.rt.msgBox = [this](const std::string& text, const std::string& title) {
      boxes.emplace_back(text, title);
    };
    clock.start();
  }

  // One frame of the game's own clock: the frame's keys, then the timer ticks.
  void runFrame(const std::vector<KeyEvent>& keys = {}) { clock.frame(keys); }

  void press(int code) {
    int k = code;
    game::Form_KeyDown(g.s, g.f, k);
  }
  void release(int code) { game::Form_KeyUp(g.s, g.f, code); }
  void frames(int n) {
    for (int k = 0; k < n; ++k) runFrame();
  }
  void tick() { game::Timer1_Timer(g.s, g.f); }
  void ticks(int n) {
    for (int k = 0; k < n; ++k) tick();
  }

  // From the title card to play: a key, then the 31 intro frames.
  void startGame() {
    press(kSpace);
    frames(31);
    ASSERT_EQ(g.s.playing, 1);
  }

  // Enemies that never move (type 3) and wait below the field, so neither they nor their shots
  // can meet the hero or the missile for a few hundred ticks.
  void parkEnemies() {
    for (int k = 0; k < 3; ++k) {
      g.s.ahirutype[k] = 3;
      g.s.ahirux[k] = 400;
      g.s.ahiruy[k] = 500;
      g.s.telax[k] = 400;
      g.s.telay[k] = 500;
    }
  }

  game::Game g;
  session::Clock clock{g};
  std::vector<std::pair<std::string, std::string>> boxes;
  uint32_t nextSeed = 20260101;
};

}  // namespace gametest
