/*
 * Paints a Form into a Frame of 32-bit pixels and draws the message box, list, sign and timeline
 * over it. compose lays down the background, then the window's printed text, then labels and
 * pictures bottom to top, then the boss and laser boxes over everything. Every write is clipped to
 * kClient as well as to the caller's area. Text is measured and drawn from the same masks that
 * text_.render returns. Positions arrive in units: x maps one to one and y scales by
 * kPixelsPerUnitY.
 */
#include "draw/compose.h"

#include <algorithm>
#include <cmath>

#include "forms/basic.h"
#include "game/rules.h"

namespace draw {

namespace {

// Each fill, blit and text write is cut to this rectangle, so no row index passes the frame's
// edges.
constexpr Rect kClient = kFrameRect;

bool overlaps(const Rect& a, const Rect& b) {
  return !intersect(a, b).empty();
}

void fill(Frame& out, const Rect& area, uint32_t pixel) {
  Rect r = intersect(area, kClient);
  for (int y = r.y; y < r.y + r.h; ++y) {
    uint32_t* row = &out.px[static_cast<size_t>(y) * Frame::W];
    std::fill(row + r.x, row + r.x + r.w, pixel);
  }
}

// A picture at (x, y), one picture pixel to one frame pixel, its transparent colour skipped.
void blit(Frame& out, const Rect& clip, int x, int y, const Bitmap& b) {
  Rect r = intersect(intersect({x, y, b.w, b.h}, clip), kClient);
  if (r.w == 0 || r.h == 0) return;
  const bool keyed = b.key.has_value();
  // The key and each source pixel are compared on their low 24 bits, so alpha plays no part.
  const uint32_t key = keyed ? (*b.key & 0xFFFFFF) : 0;
  for (int py = r.y; py < r.y + r.h; ++py) {
    // The source row starts (r.x - x) pixels in, skipping the columns cut off on the left.
    const uint32_t* src = &b.px[static_cast<size_t>(py - y) * b.w + (r.x - x)];
    uint32_t* dst = &out.px[static_cast<size_t>(py) * Frame::W + r.x];
    if (!keyed) {
      std::copy(src, src + r.w, dst);
      continue;
    }
    for (int k = 0; k < r.w; ++k)
      if ((src[k] & 0xFFFFFF) != key) dst[k] = src[k];
  }
}

// Mixes each channel by A out of 255, rounded to nearest: A 128 of 255 over 0 gives (32640 + 127)
// / 255 = 128. The result is always opaque.
uint32_t blend(uint32_t dst, uint32_t colour, uint32_t a) {
  auto mix = [a](uint32_t d, uint32_t c) { return (c * a + d * (255 - a) + 127) / 255; };
  uint32_t r = mix((dst >> 16) & 0xFF, (colour >> 16) & 0xFF);
  uint32_t g = mix((dst >> 8) & 0xFF, (colour >> 8) & 0xFF);
  uint32_t b = mix(dst & 0xFF, colour & 0xFF);
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The message box's colours: a grey face lit from the top left, a dark blue title bar.
constexpr uint32_t kBoxFace = 0xFFD4D0C8, kBoxTitle = 0xFF0A246A, kBoxLight = 0xFFFFFFFF,
                   kBoxDark = 0xFF404040;

// Light fills the rect; dark shifted one pixel in covers all but the top row and left column; the
// face, one pixel smaller again, leaves a dark right column and bottom row.
void bevel(Frame& out, const Rect& r) {
  fill(out, r, kBoxLight);
  fill(out, {r.x + 1, r.y + 1, r.w - 1, r.h - 1}, kBoxDark);
  fill(out, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, kBoxFace);
}

}  // namespace

Rect intersect(const Rect& a, const Rect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Disjoint rectangles give zero width or height, which the draw loops treat as nothing to draw.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Rect unite(const Rect& a, const Rect& b) {
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Width in units is already pixels, as unitsToPixelsX maps them; only the height scales.
Rect boxRect(const Control& c) {
  return {unitsToPixelsX(c.x), unitsToPixelsY(c.y), static_cast<int>(std::lround(c.width())),
          static_cast<int>(std::lround(c.height() * kPixelsPerUnitY))};
}

int unitsToPixelsX(double x) {
  // floor(x + 0.5) rounds halves upward: 2.5 gives 3 and -0.5 gives 0, where lround would give -1.
  return static_cast<int>(std::floor(x + 0.5));
}
int unitsToPixelsY(double y) {
  return static_cast<int>(std::floor(y * kPixelsPerUnitY + 0.5));
}

Rect Composer::textCell(int x, int y, Face face, double points, const std::string& s) {
  const TextMask& m = text_.render(face, points, s);
  return {x, y, m.w, m.h};
}

void Composer::drawText(Frame& out, const Rect& clip, int x, int y, Face face, double points,
                        uint32_t colour, const std::string& s) {
  const TextMask& m = text_.render(face, points, s);
  Rect r = intersect(intersect({x, y, m.w, m.h}, clip), kClient);
  if (r.w == 0 || r.h == 0) return;  // nothing to draw, an empty caption included
  const uint32_t c = toPixel(colour);
  for (int py = r.y; py < r.y + r.h; ++py) {
    const uint8_t* src = &m.alpha[static_cast<size_t>(py - y) * m.w + (r.x - x)];
    uint32_t* dst = &out.px[static_cast<size_t>(py) * Frame::W + r.x];
    for (int k = 0; k < r.w; ++k)
      if (src[k]) dst[k] = src[k] == 255 ? c : blend(dst[k], c, src[k]);
  }
}

void Composer::compose(const Form& f, Frame& out, const Rect& area) {
  const Rect clip = intersect(area, kClient);
  if (clip.empty()) return;
  fill(out, clip, toPixel(f.form1.BackColor));

  // The window prints on a cell of its own BackColor, so a shorter score hides a longer one.
  for (const PrintItem& p : f.form1.prints) {
    const int x = unitsToPixelsX(p.x), y = unitsToPixelsY(p.y);
    // Each print is measured with the same mask drawText renders, then clipped to the area.
    const Rect cell = intersect(textCell(x, y, f.form1.face, p.fontSize, p.text), clip);
    if (cell.empty()) continue;
    fill(out, cell, toPixel(f.form1.BackColor));
    drawText(out, cell, x, y, f.form1.face, p.fontSize, p.colour, p.text);
  }

  // Later controls paint over earlier ones, so this order decides what shows on top.
  for (const Control* c : imagesBottomToTop(f)) {
    if (!c->Visible) continue;
    const int x = unitsToPixelsX(c->x), y = unitsToPixelsY(c->y);
    if (c->kind == Kind::Label) {
      // A label's text is clipped to its own box, which is filled first with its BackColor.
      const Rect r = intersect(boxRect(*c), clip);
      if (r.empty()) continue;
      fill(out, r, toPixel(c->BackColor));
      drawText(out, r, x, y, c->face, c->FontSize, c->ForeColor, c->Caption);
    } else if (c->Picture) {
      blit(out, clip, x, y, *c->Picture);
    }
  }

  // Boss and laser come after every other control, the laser last, so they cover the rest. Their
  // prints are placed relative to the box's corner, with fractional offsets truncated.
  for (const Control* c : {&f.boss, &f.laser}) {
    if (!c->Visible) continue;
    const Rect box = boxRect(*c);
    const Rect r = intersect(box, clip);
    if (r.empty()) continue;
    fill(out, r, toPixel(c->BackColor));
    if (c->Picture) blit(out, r, box.x, box.y, *c->Picture);
    for (const PrintItem& p : c->prints)
      drawText(out, r, box.x + static_cast<int>(p.x), box.y + static_cast<int>(p.y), c->face,
               p.fontSize, p.colour, p.text);
  }
}

// Removes from the Form each printed item whose cell overlaps a visible boss or laser box,
// measured exactly as compose measures it.
void Composer::settleWindowText(Form& f) {
  Rect boxes[2];
  int count = 0;
  for (const Control* c : {&f.boss, &f.laser})
    if (c->Visible) boxes[count++] = boxRect(*c);
  std::erase_if(f.form1.prints, [&](const PrintItem& p) {
    const Rect cell =
        textCell(unitsToPixelsX(p.x), unitsToPixelsY(p.y), f.form1.face, p.fontSize, p.text);
    return std::any_of(boxes, boxes + count, [&](const Rect& b) { return overlaps(b, cell); });
  });
}

MessageBoxLayout Composer::drawMessageBox(Frame& out, const std::string& text,
                                          const std::string& title) {
  const TextMask& body = text_.render(Face::Window, 9, text);
  // At least 150 wide, else the text plus 24 pixels each side. The 64-by-22 OK button is centred,
  // 30 pixels above the box's bottom.
  const int w = std::max(150, body.w + 48), h = 96;
  MessageBoxLayout l;
  l.box = {(Frame::W - w) / 2, (Frame::H - h) / 2, w, h};
  l.ok = {l.box.x + (w - 64) / 2, l.box.y + h - 30, 64, 22};
  bevel(out, l.box);
  fill(out, {l.box.x + 3, l.box.y + 3, w - 6, 18}, kBoxTitle);
  drawText(out, l.box, l.box.x + 7, l.box.y + 4, Face::Window, 9, game::kWhite, title);
  drawText(out, l.box, l.box.x + 24, l.box.y + 34, Face::Window, 9, game::kBlack, text);
  bevel(out, l.ok);
  const TextMask& ok = text_.render(Face::Window, 9, "OK");
  drawText(out, l.ok, l.ok.x + (l.ok.w - ok.w) / 2, l.ok.y + (l.ok.h - ok.h) / 2, Face::Window, 9,
           0, "OK");
  return l;
}

Rect Composer::drawList(Frame& out, const std::string& title, std::span<const std::string> rows,
                        int chosen, const std::string& note) {
  // Rows are 20 pixels apart. The width grows from 240 to fit each row and the note, but stops 8
  // pixels short of the frame; text beyond that is clipped to the box.
  constexpr int kRow = 20;
  int w = 240;
  for (const std::string& row : rows) w = std::max(w, text_.render(Face::Window, 9, row).w + 40);
  if (!note.empty()) w = std::max(w, text_.render(Face::Window, 9, note).w + 24);
  w = std::min(w, Frame::W - 8);
  const int h = 32 + kRow * static_cast<int>(rows.size()) + (note.empty() ? 0 : kRow + 4);
  const Rect box{(Frame::W - w) / 2, (Frame::H - h) / 2, w, h};
  bevel(out, box);
  fill(out, {box.x + 3, box.y + 3, w - 6, 18}, kBoxTitle);
  drawText(out, box, box.x + 7, box.y + 4, Face::Window, 9, game::kWhite, title);
  for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
    const Rect line{box.x + 8, box.y + 26 + kRow * k, w - 16, kRow - 2};
    if (k == chosen) fill(out, line, kBoxTitle);
    drawText(out, box, line.x + 12, line.y + 2, Face::Window, 9,
             k == chosen ? game::kWhite : game::kBlack, rows[static_cast<size_t>(k)]);
  }
  if (!note.empty())
    drawText(out, box, box.x + 12, box.y + 30 + kRow * static_cast<int>(rows.size()), Face::Window,
             9, game::kBlack, note);
  return box;
}

Rect Composer::drawSign(Frame& out, const std::string& text, int top) {
  const TextMask& m = text_.render(Face::Window, 9, text);
  const int w = m.w + 28, h = m.h + 14;
  // A negative TOP centres the sign vertically.
  const Rect sign{(Frame::W - w) / 2, top >= 0 ? top : (Frame::H - h) / 2, w, h};
  bevel(out, sign);
  drawText(out, sign, sign.x + 14, sign.y + 7, Face::Window, 9, 0, text);
  return sign;
}

TimelineLayout timelineLayout() {
  // A 34-pixel panel 40 above the frame's bottom, with a 6-pixel bar inset 8 and 22 from its
  // corner.
  const Rect panel{8, Frame::H - 40, Frame::W - 16, 34};
  return {panel, {panel.x + 8, panel.y + 22, panel.w - 16, 6}};
}

int64_t timelineFrameAt(const Timeline& t, int x) {
  const Rect bar = timelineLayout().bar;
  // The inverse of xOf, clamped to a real frame. With length 1000 and a 500-wide bar, 250 pixels
  // in gives frame 500 and past the right end gives 999; a length of 0 gives 0.
  const int64_t at = static_cast<int64_t>(x - bar.x) * t.length / bar.w;
  return std::clamp<int64_t>(at, 0, std::max<int64_t>(t.length - 1, 0));
}

void Composer::drawTimeline(Frame& out, const Timeline& t) {
  // The marks' colours, in the order of their kinds: green, red, gold, black, blue.
  static constexpr uint32_t kMarkColours[] = {0xFF008000, 0xFFC00000, 0xFFC08000, 0xFF000000,
                                              0xFF0000C0};
  const TimelineLayout layout = timelineLayout();
  const Rect panel = layout.panel, bar = layout.bar;  // (a lambda takes no structured binding)
  bevel(out, panel);
  drawText(out, panel, panel.x + 8, panel.y + 4, Face::Window, 9, 0, t.text);
  const auto xOf = [&](int64_t frame) {
    return bar.x + static_cast<int>(frame * bar.w / std::max<int64_t>(t.length, 1));
  };
  fill(out, {bar.x - 1, bar.y - 1, bar.w + 2, bar.h + 2}, kBoxDark);
  fill(out, bar, kBoxLight);
  fill(out, {bar.x, bar.y, xOf(t.frame) - bar.x, bar.h}, kBoxTitle);
  for (const Timeline::Mark& m : t.marks)
    fill(out, {xOf(m.frame), bar.y - 5, 2, 4}, kMarkColours[std::clamp(m.kind, 0, 4)]);
  // The 5-pixel thumb centred on the current frame is held at the bar's last pixel, so it never
  // runs past the end.
  bevel(out, {std::min(xOf(t.frame), bar.x + bar.w - 1) - 2, bar.y - 3, 5, bar.h + 6});
}

}  // namespace draw
