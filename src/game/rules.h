// The game's numbers that more than one place relies on: the procedures play by them, the bot
// plans its moves by them and the drawing paints in the same colours. A number used by one
// procedure alone stays written where the procedure uses it.
#pragma once

#include <cstdint>

#include "game/state.h"

namespace game {

// Colours as the forms kit takes them: red + 256 green + 65536 blue.
constexpr uint32_t kBlack = 0;
constexpr uint32_t kWhite = 16777215;
constexpr uint32_t kYellow = 65535;

// The hero's step per play tick on each axis while an arrow is held.
constexpr double kHeroStep = 7;
// The hero keeps to the left half of the field: x 0 to kHeroMaxX, y 0 to kHeroMaxY.
constexpr double kHeroMaxX = 205;
constexpr double kHeroMaxY = 230;

// A missile is fired from the hero's right edge, this far right of and below its corner.
constexpr double kMissileFromX = 32;
constexpr double kMissileFromY = 10;
// It flies this far right every play tick.
constexpr double kMissileStep = 10;
// Past this x it is done: it parks off the right edge, where Z may fire it again.
constexpr double kMissileFree = 400;
constexpr double kMissileParked = 500;

// Whole-number remainder with the sign of the dividend; scores are always whole.
inline long long Mod(double a, long long b) {
  return static_cast<long long>(a) % b;
}

// While the score stands at 19, 39, 59, 79 or 99 the boss fight runs.
inline bool bossFight(const GameState& s) {
  return Mod(s.score, 20) == 19;
}

}  // namespace game
