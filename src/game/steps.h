// The steps of one enemy slot of the play tick, each for the enemy named by `s.i`, and the
// few helpers the procedures share.
#pragma once

#include "forms/basic.h"
#include "game/game.h"
#include "game/rules.h"

namespace game {

// The forms kit's value helpers, as the procedures call them.
using forms::Abs;
using forms::Cos;
using forms::Int;
using forms::RGB;
using forms::Sgn;
using forms::Sin;
using forms::Str;
using forms::ValMid;

// The five steps of an enemy slot, in the order the play tick runs them.
void missileHitsEnemy(GameState& s, Form& f);  // (a) enemies.cpp
void bossPhase(GameState& s, Form& f);         // (b) boss.cpp
void enemyFlight(GameState& s, Form& f);       // (c) enemies.cpp
void shotStep(GameState& s, Form& f);          // (d) shots.cpp
void shotHitsHero(GameState& s, Form& f);      // (e) shots.cpp

// The score line at the window's top-left corner, printed by the play tick and the ending tick.
inline void printScore(const GameState& s, Form& f) {
  f.form1.CurrentX = 0;
  f.form1.CurrentY = 0;
  f.form1.Print("SCORE" + Str(s.score));
}

// 0 to 4 in play: it picks the enemy picture, the boss, its colour and weak spot, the shot speed.
inline int level(const GameState& s) {
  return static_cast<int>(Int(s.score / 20));
}

}  // namespace game
