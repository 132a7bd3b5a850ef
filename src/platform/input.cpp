#include "platform/input.h"

#include <algorithm>
#include <array>

#include "game/state.h"

namespace platform {

namespace {

constexpr std::array<std::pair<uint8_t, int>, 5> kPadCodes{{{kPadLeft, forms::kLeft},
                                                            {kPadUp, forms::kUp},
                                                            {kPadRight, forms::kRight},
                                                            {kPadDown, forms::kDown},
                                                            {kPadZ, forms::kZ}}};

uint8_t padBit(int code) {
  for (auto [bit, c] : kPadCodes)
    if (c == code) return bit;
  return 0;
}

}  // namespace

InputRules inputRules(const game::GameState& s, bool watchingReplay) {
  const bool inGame = s.playing != 0;
  return {.focusPauses = !watchingReplay,
          .pauseKeyPauses = watchingReplay || inGame,
          .anyButtonFires = !inGame,
          .keysScreen = !watchingReplay,
          .chosenKeys = !watchingReplay};
}

uint8_t padKeys(const PadReading& p, bool anyButtonFires) {
  uint8_t keys = 0;
  if (p.left || p.stickX < -kStickDeadZone) keys |= kPadLeft;
  if (p.right || p.stickX > kStickDeadZone) keys |= kPadRight;
  if (p.up || p.stickY < -kStickDeadZone) keys |= kPadUp;
  if (p.down || p.stickY > kStickDeadZone) keys |= kPadDown;
  if (p.south || (anyButtonFires && p.other)) keys |= kPadZ;
  return keys;
}

bool Input::held(int code) const {
  return std::any_of(keyboard_.begin(), keyboard_.end(),
                     [code](const auto& down) { return down.second == code; }) ||
         (pads_ & padBit(code));
}

void Input::press(int code) {
  out_.push_back({true, code});
  gameHeld_.insert(code);
}

void Input::release(int code) {
  if (gameHeld_.erase(code)) out_.push_back({false, code});
}

void Input::claim(int key) {
  claimed_.insert(key);
  if (!altWaits_) return;
  altWaits_ = false;
  claimed_.insert(altKey_);  // the chord's Alt, with its release
}

// The Alt held back is pressed for the game after all, before whatever came after it.
void Input::altIsAKey() {
  if (!altWaits_) return;
  altWaits_ = false;
  keyboard_[altKey_] = forms::kAlt;
  if (!withheld()) press(forms::kAlt);
}

void Input::keyboard(bool down, int key, int code, bool repeat) {
  if (claimed_.contains(key)) {
    if (!down) claimed_.erase(key);
    return;
  }
  // Held, it stays what it was pressed as, whatever the rules or the chosen keys became since.
  if (const auto was = keyboard_.find(key); was != keyboard_.end()) code = was->second;
  if (code == forms::kAlt && down && !keyboard_.contains(key)) {
    if (key != altKey_) altIsAKey();  // the other Alt, waiting, was a key after all
    altWaits_ = true;                 // its repeats wait with it
    altKey_ = key;
    return;
  }
  altIsAKey();
  const bool wasPaused = paused();
  if (down && !repeat && !box_ && !screen_ && (code == forms::kP || code == forms::kPause) &&
      (rules_.pauseKeyPauses || byKey_)) {
    claimed_.insert(key);
    byKey_ = !byKey_;
    if (wasPaused && !paused()) resumed();
    return;
  }
  if (down) {
    keyboard_[key] = code;
    if (!withheld()) press(code);  // a repeat too: each one is another press
  } else {
    keyboard_.erase(key);
    if (!withheld() && !held(code)) release(code);
  }
}

void Input::pads(uint8_t now) {
  if (now & ~pads_) altIsAKey();
  const uint8_t before = pads_;
  pads_ = now;
  if (withheld()) return;
  for (auto [bit, code] : kPadCodes) {
    if ((now & bit) && !(before & bit) && !gameHeld_.contains(code)) press(code);
    if (!(now & bit) && (before & bit) && !held(code)) release(code);
  }
}

void Input::focus(bool gained) {
  const bool wasPaused = paused();
  unfocused_ = !gained;
  if (wasPaused && !paused()) resumed();
}

void Input::boxOpen(bool open) {
  box_ = open;
  if (open) return;
  // What was let go of while the box was open is lost for the game.
  std::erase_if(gameHeld_, [this](int code) { return !held(code); });
}

void Input::screenOpen(bool open) {
  const bool was = withheld();
  screen_ = open;
  if (was && !withheld()) resumed();
}

// A key let go of while paused is released for the game now, so nothing stays stuck; a key
// pressed while paused stays with the pause.
void Input::resumed() {
  if (box_) return;
  for (auto it = gameHeld_.begin(); it != gameHeld_.end();) {
    const int code = *it;
    ++it;
    if (!held(code)) release(code);
  }
}

void Input::take(std::vector<KeyEvent>& keys) {
  keys.insert(keys.end(), out_.begin(), out_.end());
  out_.clear();
}

}  // namespace platform
