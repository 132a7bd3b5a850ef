/*
 * Builds every control of the window with its design place, size and settings. Pictures are looked
 * up by name in artwork, which builds them once and keeps them for the whole run, so Picture
 * pointers stay valid. The three helpers make one control of each shape, and the constructor
 * places them all. The two list functions return pointers into a given Form, so these pointers are
 * valid only while that Form lives at the same address.
 */
#include "game/form.h"

#include "game/artwork.h"
#include "game/rules.h"

namespace game {

using forms::Face;
using forms::Kind;

namespace {

// A null picture leaves Picture null, as for jiki and the ahiru slots; tekishoki gives each ahiru
// its picture later.
Control image(std::string name, double x, double y, double w, double h, const char* picture,
              bool visible = true) {
  Control c;
  c.name = std::move(name);
  c.kind = Kind::Image;
  c.Move(x, y);
  c.w = w;
  c.h = h;
  c.Visible = visible;
  if (picture) c.Picture = &artwork(picture);
  return c;
}

Control label(std::string name) {
  Control c;
  // The name is copied rather than moved, because it is moved into Caption further down.
  c.name = name;
  c.kind = Kind::Label;
  // At 400.02 units, about 419 pixels down, the label starts below the 286-pixel client area.
  c.Move(0, 400.02);
  c.w = 217;
  c.h = 23.86;
  c.Caption = std::move(name);
  c.BackColor = kBlack;
  c.ForeColor = kWhite;
  c.face = Face::Gothic;
  c.FontSize = 14.25;
  return c;
}

// The missile, and before play the title card's and the staff roll's box.
Control laserBox() {
  // The 48-point yellow text and AutoRedraw serve the title card; the start branch shrinks the box
  // to a 10 x 10 white missile.
  Control c;
  c.name = "laser";
  c.kind = Kind::PictureBox;
  c.Move(0, -7.64);
  c.w = 393;
  c.h = 283.5;
  c.BackColor = kBlack;
  c.ForeColor = kYellow;
  c.face = Face::Gothic;
  c.FontSize = 48;
  c.AutoRedraw = true;
  return c;
}

Control bossBox() {
  Control c;
  c.name = "boss";
  c.kind = Kind::PictureBox;
  c.Move(216, 290.18);
  c.w = 150;
  c.h = 143.18;
  // With AutoSize on, width() and height() come from the boss picture, not from the 150 x 143.18
  // set here.
  c.AutoSize = true;
  c.BackColor = kWhite;
  c.Picture = &artwork("boss");
  return c;
}

// indexed("tsh", 2) gives "tsh(2)", the name shared by the control and its artwork.
std::string indexed(const char* name, int k) {
  return std::string(name) + "(" + std::to_string(k) + ")";
}

}  // namespace

Form::Form() {
  form1.BackColor = kBlack;
  form1.ForeColor = kWhite;
  form1.face = Face::Window;
  form1.FontSize = 8.25;
  form1.AutoRedraw = false;
  // Each print at the same place and size replaces the one it covers, so the score line printed
  // every tick does not pile up.
  form1.opaqueText = true;

  laser = laserBox();
  boss = bossBox();
  // Hidden; the boss code compares Picture pointers with toumei.Picture to tell when the boss has
  // been made near invisible.
  toumei = image("toumei", 160, -299.98, 150, 143.18, "toumei", false);
  red = image("red", 160, -299.98, 32, 30.55, "red");
  Label2 = label("Label2");
  Label1 = label("Label1");
  fire = image("fire", 0, 299.98, 32, 30.55, "fire");
  jiki = image("jiki", -35, 0, 32, 30.55, nullptr);

  // The per-level boss pictures are hidden; the boss code copies bossi[level].Picture into boss.
  constexpr double bossPlace[5][2] = {
      {184, 297.82}, {200, 297.82}, {176, 305.45}, {184, 320.73}, {176, 297.82}};
  for (int k = 0; k < 5; ++k) {
    std::string n = indexed("bossi", k);
    bossi[k] = image(n, bossPlace[k][0], bossPlace[k][1], 150, 143.18, n.c_str(), false);
  }
  constexpr double tshPlace[5][2] = {
      {8, 343.64}, {48, 343.64}, {88, 297.82}, {88, 336}, {8, 381.82}};
  for (int k = 0; k < 5; ++k) {
    std::string n = indexed("tsh", k);
    tsh[k] = image(n, tshPlace[k][0], tshPlace[k][1], 32, 30.55, n.c_str(), false);
  }
  constexpr double ahiruPlace[3][2] = {{88, 381.82}, {136, 381.82}, {136, 336}};
  for (int k = 0; k < 3; ++k) {
    ahiru[k] = image(indexed("ahiru", k), ahiruPlace[k][0], ahiruPlace[k][1], 32, 30.55, nullptr);
  }
  jimen = image("jimen", -30, 250.09, 450, 28.64, "jimen");
  pipiro = image("pipiro", 8, 274.91, 32, 30.55, "pipiro", false);
  niwatori = image("niwatori", 8, 313.09, 32, 30.55, "niwatori", false);
  power = image("power", 136, 297.82, 32, 30.55, "power");
  constexpr double telaX[3] = {112, 80, 96};
  for (int k = 0; k < 3; ++k) {
    std::string n = indexed("tela", k);
    tela[k] = image(n, telaX[k], 282.55, 10, 9.55, n.c_str());
  }
  kumo = image("kumo", 136, 282.55, 32, 23.86, "kumo");
}

// Later entries are drawn over earlier ones. The list holds every entry of allControls except the
// picture boxes laser and boss.
std::array<const Control*, 27> imagesBottomToTop(const Form& f) {
  return {&f.kumo,     &f.tela[1],  &f.tela[2],  &f.tela[0],  &f.power,    &f.ahiru[1], &f.ahiru[2],
          &f.niwatori, &f.pipiro,   &f.jimen,    &f.tsh[0],   &f.tsh[1],   &f.tsh[2],   &f.tsh[3],
          &f.tsh[4],   &f.ahiru[0], &f.bossi[1], &f.bossi[2], &f.bossi[3], &f.bossi[4], &f.bossi[0],
          &f.jiki,     &f.fire,     &f.Label1,   &f.Label2,   &f.red,      &f.toumei};
}

// Follows the member order of Form, from laser to kumo.
std::array<const Control*, 29> allControls(const Form& f) {
  return {&f.laser,    &f.boss,     &f.toumei,   &f.red,      &f.Label2,   &f.Label1,
          &f.fire,     &f.jiki,     &f.bossi[0], &f.bossi[1], &f.bossi[2], &f.bossi[3],
          &f.bossi[4], &f.ahiru[0], &f.ahiru[1], &f.ahiru[2], &f.tsh[0],   &f.tsh[1],
          &f.tsh[2],   &f.tsh[3],   &f.tsh[4],   &f.jimen,    &f.pipiro,   &f.niwatori,
          &f.power,    &f.tela[0],  &f.tela[1],  &f.tela[2],  &f.kumo};
}

}  // namespace game
