// What reaches the game from the keyboard and the gamepads, and when the run time pauses it.
// No SDL here: the window feeds it events, the game gets key presses and releases.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "forms/keys.h"

namespace game {
struct GameState;
}

namespace platform {

using forms::KeyEvent;

// The keys a pad can hold: the four arrows and Z, as bits.
enum PadKey : uint8_t { kPadLeft = 1, kPadUp = 2, kPadRight = 4, kPadDown = 8, kPadZ = 16 };

// One pad as it stands: the d-pad, the left stick (-32768..32767, right and down positive), its
// fire buttons (the south one unless the player chose others), and whether any other button
// is down.
struct PadReading {
  bool left = false, up = false, right = false, down = false;
  int stickX = 0, stickY = 0;
  bool south = false;
  bool other = false;
};

// How far the stick must lean before it counts as an arrow key.
constexpr int kStickDeadZone = 12000;

// The keys a pad holds. With anyButtonFires (the title card, where any key starts a game) every
// other button counts as Z too.
uint8_t padKeys(const PadReading& pad, bool anyButtonFires);

struct InputRules {
  bool focusPauses = true;      // losing the window's focus pauses (not watching a replay)
  bool pauseKeyPauses = false;  // P and Pause pause (in a game, or watching a replay); otherwise
                                // they are keys like any other
  bool anyButtonFires = true;   // the title card: any pad button is a key press
  bool keysScreen = true;       // F1 opens the keys screen on the title card or paused (not
                                // watching a replay)
  bool chosenKeys = true;       // a key the player chose is its action's (not watching a replay:
                                // the viewer reads keys as pressed)
};

// The rules for the game as it stands: in a game P pauses; on the title card it starts one, as
// any key or pad button does. Watching a replay, P pauses it and losing the focus does not.
InputRules inputRules(const game::GameState& s, bool watchingReplay);

class Input {
 public:
  void setRules(const InputRules& rules) { rules_ = rules; }
  const InputRules& rules() const { return rules_; }

  // A key of the keyboard: KEY tells it from the others (SDL's key code), CODE is what it is for
  // whoever reads it (its own number, or its action's); a repeat is another press. Its release
  // means what its press meant, and an action goes only when the last of its keys is let go of.
  void keyboard(bool down, int key, int code, bool repeat);
  // A key that the run time takes for itself (F11, the Return of Alt+Enter): it and its release
  // never reach the game, nor does an Alt held back for the chord.
  void claim(int key);
  // The keys all pads hold together (PadKey bits).
  void pads(uint8_t held);
  void focus(bool gained);

  // The game-over box: while it is open, nothing reaches the game; keys pressed into it keep
  // their releases there too, and a release it took is lost for the game, as it always was.
  void boxOpen(bool open);
  // The keys screen: nothing reaches the game while it is open, and what was let go of
  // meanwhile is released for the game after it, as after a pause.
  void screenOpen(bool open);

  bool paused() const { return byKey_ || (unfocused_ && rules_.focusPauses); }

  // Moves what the game is to get, in order, onto the end of `keys`.
  void take(std::vector<KeyEvent>& keys);

 private:
  bool held(int code) const;  // by the keyboard or a pad
  bool withheld() const { return box_ || screen_ || paused(); }
  void press(int code);
  void release(int code);
  void resumed();
  void altIsAKey();

  std::map<int, int> keyboard_;  // keys down on the keyboard, each with its code
  uint8_t pads_ = 0;             // keys down on the pads
  std::set<int> gameHeld_;       // keys the game has had pressed and not yet released
  std::set<int> claimed_;        // run-time keys (by KEY): their releases stay with the run time
  std::vector<KeyEvent> out_;
  InputRules rules_;
  bool byKey_ = false, unfocused_ = false, box_ = false, screen_ = false;
  // Alt is pressed and nothing after it yet: it may start Alt+Enter, which is the run time's.
  // It reaches the game with the next key or its own release, whichever comes first.
  bool altWaits_ = false;
  int altKey_ = 0;  // which Alt waits
};

}  // namespace platform
