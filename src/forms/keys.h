// Keys as the forms kit hands them to KeyDown and KeyUp: Windows virtual-key numbers. The one
// table of the numbers that the game, the bot, the run time and the tests name.
#pragma once

namespace forms {

struct KeyEvent {
  bool down = true;  // a press (each key repeat is another press) or a release
  int code = 0;      // virtual-key number, never 0
};

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kReturn = 13;
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kAlt = 18;
constexpr int kPause = 19;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kP = 80;
constexpr int kT = 84;
constexpr int kZ = 90;
constexpr int kF1 = 112;
constexpr int kF11 = 122;
// Keys with no number of their own in the game's table: the run time gives each 256 plus its
// USB scan code, the same on every keyboard layout and platform.
constexpr int kMinus = 256 + 45;
constexpr int kEquals = 256 + 46;  // "+" with Shift
constexpr int kComma = 256 + 54;
constexpr int kPeriod = 256 + 55;
constexpr int kPadMinus = 256 + 86;
constexpr int kPadPlus = 256 + 87;

}  // namespace forms
