// GameState: the one record of game variables that every event procedure reads and writes.
// Everything is 0 at program start; a reset sets only some of it, the rest carries over.
#pragma once

#include <array>

namespace game {

using Per3 = std::array<double, 3>;  // one element per enemy, indexed by `i`

struct GameState {
  int i = 0;  // the enemy index, shared by the reset loop and the play tick's enemy loop
  int j = 0;  // the boss's own loop over the enemies' pictures
  double jikix = 0, jikiy = 0, jikidx = 0, jikidy = 0;
  double powered = 0;
  double score = 0;
  double laserx = 0, lasery = 0;
  double kumox = 0, kumoy = 0;
  double firetime = 0;
  double jimeny = 0;
  double powerx = 0, powery = 0, powertime = 0;
  double bossy = 0, bossdy = 0, bosshit = 0, bosstime = 0;
  // Three-digit texts cut from the level table, held as the numbers they spell.
  double bossr = 0, bossg = 0, bossb = 0, bossatarix = 0, bossatariy = 0;
  double playing = 0;
  double endstep = 0;
  double redflag = 0;
  double bossghost = 0;
  Per3 ahirux{}, ahiruy{}, ahiruangle{}, ahirubasex{}, ahirubasey{};
  Per3 telax{}, telay{}, teladir{};
  Per3 ahirutype{};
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
