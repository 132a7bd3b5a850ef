// The window form1 and its 32 controls: their places, pictures and settings, and the order they
// are drawn in. What the game reads and changes.
#pragma once

#include <array>

#include "forms/controls.h"

namespace game {

using forms::Control;
using forms::PrintSurface;
using forms::Services;
using forms::Timer;

struct Form {
  PrintSurface form1;  // the window: black, prints the score in white
  Control laser, boss, toumei, red, Label2, Label1, fire, jiki;
  std::array<Control, 5> bossi;
  std::array<Control, 3> ahiru;
  std::array<Control, 5> tsh;
  Control jimen, pipiro, niwatori, power;
  std::array<Control, 3> tela;
  Control kumo;
  Timer Timer1, Timer2, Timer3;
  Services rt;

  // Every control at its design place, with its design picture and settings.
  Form();

  void Randomize() { rt.rng.seed(rt.takeSeed ? rt.takeSeed() : 0); }
  // A random fraction, 0 <= r < 1.
  double Rnd() { return static_cast<double>(rt.rng()) / 4294967296.0; }
  void MsgBox(const std::string& text, const std::string& title) {
    if (rt.msgBox) rt.msgBox(text, title);
  }
};

// The images and labels from the bottom of the stacking order to its top; the two picture
// boxes, `boss` and then `laser`, are drawn over all of them.
std::array<const Control*, 27> imagesBottomToTop(const Form& f);
// Every control but the timers, in the order the state trace lists them.
std::array<const Control*, 29> allControls(const Form& f);

}  // namespace game
