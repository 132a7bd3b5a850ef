// The forms kit the game is written against: surfaces that print, controls with their places
// and pictures, timers, and the run time's services (random numbers, the message box). Plain
// data: drawing them is the drawing library's job.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "forms/bitmap.h"

namespace forms {

// Design fonts: the labels and `laser` use the Japanese proportional gothic face; the window
// prints in a small sans.
enum class Face { Window, Gothic };

// One Print: the text's top-left corner at (x, y) in the surface's own scale.
struct PrintItem {
  double x = 0;
  double y = 0;
  std::string text;
  double fontSize = 0;  // points
  uint32_t colour = 0;  // colour number
  bool operator==(const PrintItem&) const = default;
};

// Where printing happens: the window itself and the picture boxes.
struct PrintSurface {
  uint32_t BackColor = 0;
  uint32_t ForeColor = 0;
  double FontSize = 8;
  Face face = Face::Window;
  bool AutoRedraw = false;
  bool opaqueText =
      false;  // the window fills each text cell with BackColor; `laser` prints glyphs only
  double CurrentX = 0;
  double CurrentY = 0;
  std::vector<PrintItem> prints;

  void Print(std::string text);
  // Setting BackColor fills the surface anew, so whatever was printed on it is gone.
  void SetBackColor(uint32_t colour) {
    BackColor = colour;
    prints.clear();
  }
};

enum class Kind { Image, Label, PictureBox };

struct Control : PrintSurface {
  std::string name;
  Kind kind = Kind::Image;
  double x = 0;  // units
  double y = 0;
  double w = 0;  // design size in units; an image shows at its picture's size
  double h = 0;
  bool Visible = true;
  bool AutoSize = false;
  const Bitmap* Picture = nullptr;  // shared, never copied; equal only when one picture
  std::string Caption;              // labels

  void Move(double nx, double ny) {
    x = nx;
    y = ny;
  }
  void SetWidth(double units) { w = units; }
  void SetHeight(double units) { h = units; }
  // A picture box with AutoSize on takes the size of its picture.
  double width() const;
  double height() const;
};

struct Timer {
  int Interval = 0;  // 0 stopped; anything else ticks once a frame
};

// The run time's own services that the game calls: the random source and the message box.
struct Services {
  std::mt19937 rng;
  std::function<uint32_t()> takeSeed;  // the next seed: from the clock, or a replay file
  std::function<void(const std::string& text, const std::string& title)> msgBox;
};

// One unit is one pixel across and 22/21 of a pixel down.
constexpr double kPixelsPerUnitY = 22.0 / 21.0;
constexpr int kClientW = 392;
constexpr int kClientH = 286;

}  // namespace forms
