// What the player chooses and the game keeps between starts: fullscreen or a window, its scale
// and place, whether losing the focus pauses, the keys for each of the game's actions and the
// pads' fire buttons. Keys and buttons go by SDL's names. The file itself: settings_file.h.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// The game's actions, in the order the file and the keys screen list them.
enum Action { kLeft, kUp, kRight, kDown, kFire };
constexpr int kActions = 5;

// Its name in the file and on the keys screen: "left" .. "fire".
const char* actionName(int action);
// The game's own key for it (an arrow or Z): what the game gets and a replay records, whatever
// key the player pressed.
int gameKey(int action);

struct Place {
  int x = 0, y = 0;
  bool operator==(const Place&) const = default;
};

struct Settings {
  bool fullscreen = false;
  int scale = 0;                                // 0: the largest that fits the screen
  std::optional<Place> place;                   // none: centred
  bool focusPauses = true;                      // losing the window's focus pauses a game
  std::array<std::vector<int>, kActions> keys;  // SDL key codes, per action
  std::vector<int> padFire;                     // SDL game controller buttons
  bool operator==(const Settings&) const = default;
};

// The game's own: the arrows and Z, the pad's south button (A, cross).
Settings defaults();

// A key's name as SDL gives it ("Left", "Space", "A"); "" for none.
std::string keyName(int key);
// The key SDL names NAME (in any case), or the key numbered NAME ("0x4000002E"); else 0.
int keyNamed(std::string_view name);
// Keys by name, separated by spaces or commas: "Left A", "Left Shift, Keypad 4" (a name of two
// or three words is taken whole where it names a key); a name in quotes is taken whole and
// alone: "," ";" "Keypad ," '"'. False, with the words that name none, otherwise.
bool parseKeys(std::string_view text, std::vector<int>& keys, std::string& bad);
// The keys as the file and the keys screen write them, each reading back as itself: SDL's name,
// in quotes where it holds a comma, a semicolon or a quote, or the key's number where SDL gives
// its name to another key too.
std::string keysText(const std::vector<int>& keys);

// The same for the pads' buttons: "A", "Start", "LeftShoulder".
std::string buttonName(int button);
bool parseButtons(std::string_view text, std::vector<int>& buttons, std::string& bad);
std::string buttonsText(const std::vector<int>& buttons);

// Why KEY cannot be one of ACTION's keys in S, or "": the window's own keys (F11, Alt+Enter, P,
// Pause, F1, Esc) are never the game's, and no key is two actions'.
std::string whyNot(const Settings& s, int action, int key);

}  // namespace settings
