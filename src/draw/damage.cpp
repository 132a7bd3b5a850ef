#include "draw/damage.h"

#include <algorithm>

namespace draw {

namespace {

// A frame with more changed areas than this is sent as the one rectangle that holds them all.
constexpr size_t kMostRects = 24;

// Nothing shown, keeping the storage of the strings and lists.
void clear(Damage::Look& look) {
  look.shown = false;
  look.place = {};
  look.picture = nullptr;
  look.back = look.fore = 0;
  look.fontSize = 0;
  look.face = Face::Window;
  look.caption.clear();
  look.prints.clear();
}

// What a control draws, into `look`.
void lookOf(const Control& c, Damage::Look& look) {
  clear(look);
  if (!c.Visible) return;
  if (c.kind == Kind::Image) {
    if (!c.Picture) return;  // an image without a picture draws nothing
    look.place = {unitsToPixelsX(c.x), unitsToPixelsY(c.y), c.Picture->w, c.Picture->h};
    look.picture = c.Picture;
  } else {
    // A label or a picture box fills its own rectangle with its back colour.
    look.place = boxRect(c);
    look.back = c.BackColor;
    look.face = c.face;
    if (c.kind == Kind::Label) {
      look.fore = c.ForeColor;
      look.fontSize = c.FontSize;
      look.caption = c.Caption;
    } else {
      look.picture = c.Picture;
      look.prints = c.prints;
    }
  }
  // Wholly outside the frame it draws nothing, wherever it is and whatever it shows.
  if (intersect(look.place, kFrameRect).empty())
    clear(look);
  else
    look.shown = true;
}

}  // namespace

void Damage::lookAt(const Form& f) {
  size_t k = 0;
  for (const Control* c : imagesBottomToTop(f)) lookOf(*c, next_[k++]);
  lookOf(f.boss, next_[k++]);
  lookOf(f.laser, next_[k++]);
}

void Damage::addRect(const Rect& r) {
  const Rect in = intersect(r, kFrameRect);
  if (!in.empty()) rects_.push_back(in);
}

void Damage::addChange(const Look& before, const Look& after) {
  // A sprite that moves a little damages one rectangle over both places, not two.
  if (before.shown && after.shown && !intersect(before.place, after.place).empty())
    return addRect(unite(before.place, after.place));
  if (before.shown) addRect(before.place);
  if (after.shown) addRect(after.place);
}

std::span<const Rect> Damage::update(const Form& f) {
  rects_.clear();
  lookAt(f);
  const PrintSurface& window = f.form1;
  const bool whole = !valid_ || window.BackColor != windowBack_ || window.face != windowFace_;
  for (size_t k = 0; k < kDrawn; ++k) {
    if (next_[k] == looks_[k]) continue;
    if (!whole) addChange(looks_[k], next_[k]);
    std::swap(looks_[k], next_[k]);
  }
  if (whole || window.prints != windowPrints_) {
    for (const Rect& cell : windowCells_) addRect(cell);
    windowPrints_ = window.prints;
    windowCells_.clear();
    for (const PrintItem& p : windowPrints_)
      windowCells_.push_back(composer_.textCell(unitsToPixelsX(p.x), unitsToPixelsY(p.y),
                                                window.face, p.fontSize, p.text));
    if (!whole)
      for (const Rect& cell : windowCells_) addRect(cell);
  }
  windowBack_ = window.BackColor;
  windowFace_ = window.face;
  valid_ = true;
  if (whole) {
    rects_.assign(1, kFrameRect);
  } else if (rects_.size() > kMostRects) {
    Rect all = rects_.front();
    for (const Rect& r : rects_) all = unite(all, r);
    rects_.assign(1, all);
  }
  if (rects_.empty()) return {};
  // Only the changed areas are drawn again: the rest of the frame already shows what a whole
  // compose would draw there.
  for (const Rect& r : rects_) composer_.compose(f, frame_, r);
  ++composes_;
  return rects_;
}

}  // namespace draw
