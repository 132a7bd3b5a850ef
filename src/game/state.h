// GameState: the one record of game variables that every event procedure reads and writes.
// Everything is 0 at program start; a reset sets only some of it, the rest carries over.
#pragma once

#include <array>

namespace game {

using Per3 = std::array<double, 3>;  // one element per enemy, indexed by `i`

struct GameState {
  int i = 0;            // the enemy index, shared by the reset loop and the play tick's enemy loop
  int j = 0;            // the boss's own loop over the enemies' pictures
  double jikix = 0;     // the hero (jiki)'s x
  double jikiy = 0;     // and y
  double jikidx = 0;    // its step per play tick across: -7, 0 or 7
  double jikidy = 0;    // and down
  double powered = 0;   // 1 while the hero is the chicken (it took the power-up), 0 the chick
  double score = 0;     // 0 to 99 in play, 100 in the ending
  double laserx = 0;    // the missile's x (`laser`, the box that shows the title card before play);
                        // past 400 it may fire, at 500 it is parked
  double lasery = 0;    // the missile's y; in the ending, the staff roll's y
  double kumox = 0;     // the cloud (kumo)'s x
  double kumoy = 0;     // and y
  double firetime = 0;  // play ticks since an enemy respawned or the hero was hit; the
                        // explosion (fire) goes away at 20
  double jimeny = 0;    // the ground (jimen)'s y
  double powerx = 0;    // the power-up's x
  double powery = 0;    // and y
  double powertime = 0;  // play ticks since the power-up last came round
  double bossy = 0;      // the boss's y (its top edge)
  double bossdy = 0;     // its bob per boss step, -1 or 1
  double bosshit = 0;    // hits on its weak spot in this fight
  double bosstime = 0;   // boss steps since its last hit; past 24 it can be hit
  // Three-digit texts cut from the level table, held as the numbers they spell.
  double bossr = 0;       // the boss's colour: red
  double bossg = 0;       // green
  double bossb = 0;       // blue
  double bossatarix = 0;  // its weak spot (atari, "hit"): x
  double bossatariy = 0;  // and y below the boss's top
  double playing = 0;     // 1 from the hand-over to play on, the ending too; 0 on the title card
                          // and in the intro
  double endstep = 0;     // the ending's stage, 0 to 8
  double redflag = 0;     // 1 once this level's red enemy has been sent
  double bossghost = 0;   // 1 once the last boss has vanished in this game
  // One element per enemy: ahiru(k) and its shot tela(k).
  Per3 ahirux{};      // the enemy (ahiru)'s x
  Per3 ahiruy{};      // and y
  Per3 ahiruangle{};  // the phase of its wave, in radians
  Per3 ahirubasex{};  // the centre it circles or swings about (flight types 2 and 4): x
  Per3 ahirubasey{};  // and y
  Per3 telax{};       // its shot (tela)'s x
  Per3 telay{};       // and y
  Per3 teladir{};     // the shot's climb: -1, 0 or 1 (times the enemy's index)
  Per3 ahirutype{};   // its flight: 0 straight, 1 hopping, 2 circling, 4 the red enemy's swing
};

// Every variable of the state with its name, in the order the trace lists them: the one list a
// new variable must join (a test fails unless it holds every field of the record once).
template <class Visit>
void forEachField(const GameState& s, Visit&& visit) {
  visit("i", s.i);
  visit("j", s.j);
  visit("jikix", s.jikix);
  visit("jikiy", s.jikiy);
  visit("jikidx", s.jikidx);
  visit("jikidy", s.jikidy);
  visit("powered", s.powered);
  visit("score", s.score);
  visit("laserx", s.laserx);
  visit("lasery", s.lasery);
  visit("kumox", s.kumox);
  visit("kumoy", s.kumoy);
  visit("firetime", s.firetime);
  visit("jimeny", s.jimeny);
  visit("powerx", s.powerx);
  visit("powery", s.powery);
  visit("powertime", s.powertime);
  visit("bossy", s.bossy);
  visit("bossdy", s.bossdy);
  visit("bosshit", s.bosshit);
  visit("bosstime", s.bosstime);
  visit("bossr", s.bossr);
  visit("bossg", s.bossg);
  visit("bossb", s.bossb);
  visit("bossatarix", s.bossatarix);
  visit("bossatariy", s.bossatariy);
  visit("playing", s.playing);
  visit("endstep", s.endstep);
  visit("redflag", s.redflag);
  visit("bossghost", s.bossghost);
  visit("ahirux", s.ahirux);
  visit("ahiruy", s.ahiruy);
  visit("ahiruangle", s.ahiruangle);
  visit("ahirubasex", s.ahirubasex);
  visit("ahirubasey", s.ahirubasey);
  visit("telax", s.telax);
  visit("telay", s.telay);
  visit("teladir", s.teladir);
  visit("ahirutype", s.ahirutype);
}

}  // namespace game
