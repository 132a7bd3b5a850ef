// Composing the window into its 392 x 286 frame: one drawing path for the window on screen,
// for PNG frames and for tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "draw/fonts.h"
#include "forms/basic.h"
#include "game/form.h"

namespace draw {

// Drawing speaks the forms kit's words, and draws the game's own window.
using forms::Bitmap;
using forms::Control;
using forms::kClientH;
using forms::kClientW;
using forms::Kind;
using forms::kPixelsPerUnitY;
using forms::PrintItem;
using forms::PrintSurface;
using forms::toPixel;
using game::Form;

struct Frame {
  static constexpr int W = kClientW;
  static constexpr int H = kClientH;
  std::vector<uint32_t> px = std::vector<uint32_t>(static_cast<size_t>(W) * H);  // 0xAARRGGBB
  uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * W + x]; }
};

// Units to whole pixels: across one for one, down 22/21.
int unitsToPixelsX(double x);
int unitsToPixelsY(double y);

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const Rect&) const = default;
};

// The whole frame.
constexpr Rect kFrameRect{0, 0, Frame::W, Frame::H};
Rect intersect(const Rect& a, const Rect& b);
// The smallest rectangle holding both.
Rect unite(const Rect& a, const Rect& b);
// Where a label or a picture box is drawn: its own rectangle, which also clips what it shows.
Rect boxRect(const Control& c);

// The message box as it stands over the window: where its OK button is, in frame pixels.
struct MessageBoxLayout {
  Rect box;
  Rect ok;
};

// The timeline shown over the frame's foot while a replay is watched: where the run is, its
// text ("1:23.45  f4980 / 1:08.36  x2"), and the marks of what happens in it.
struct Timeline {
  int64_t frame = 0;   // the frame shown
  int64_t length = 1;  // the frames of the run
  std::string text;
  struct Mark {
    int64_t frame;
    int kind;  // 0 a game's start, 1 a boss, 2 the power-up, 3 a game over, 4 the ending
    bool operator==(const Mark&) const = default;
  };
  std::vector<Mark> marks;
  bool operator==(const Timeline&) const = default;
};
// Where it lies: its panel, and the bar the mouse seeks on.
struct TimelineLayout {
  Rect panel, bar;
};
TimelineLayout timelineLayout();
// The frame of the run at X across the bar (clamped to the run).
int64_t timelineFrameAt(const Timeline& t, int x);

class Composer {
 public:
  explicit Composer(Text& text) : text_(text) {}

  // The window as it shows now: BackColor, the window's text, images and labels bottom to
  // top, then `boss` and `laser`, all clipped to the client area.
  void compose(const Form& f, Frame& out) { compose(f, out, kFrameRect); }
  // The same inside `area` only: its pixels come out as a whole compose draws them, and the
  // rest of `out` is left as it was.
  void compose(const Form& f, Frame& out, const Rect& area);

  // Text printed on the window lasts only until that part of the window is redrawn: whatever
  // a picture box covers is gone. (A print over an earlier one in the same place replaces it
  // as it is printed.)
  void settleWindowText(Form& f);

  // Draws the modal message box over a composed frame.
  MessageBoxLayout drawMessageBox(Frame& out, const std::string& text, const std::string& title);

  // A small sign of the run time's own ("PAUSED") over a composed frame, in the message box's
  // look, centred across and with its top at `top` (-1: centred down too).
  Rect drawSign(Frame& out, const std::string& text, int top = -1);

  // The timeline over a composed frame's foot, in the signs' look.
  void drawTimeline(Frame& out, const Timeline& t);

  // A list in the message box's look, centred: its title in the title bar, a line for each of
  // ROWS with the CHOSEN one marked as the title bar is, and NOTE (if any) under them.
  Rect drawList(Frame& out, const std::string& title, std::span<const std::string> rows, int chosen,
                const std::string& note);

  // The cell a line of text fills when printed with its top-left corner at (x, y).
  Rect textCell(int x, int y, Face face, double points, const std::string& s);

 private:
  void drawText(Frame& out, const Rect& clip, int x, int y, Face face, double points,
                uint32_t colour, const std::string& s);

  Text& text_;
};

}  // namespace draw
