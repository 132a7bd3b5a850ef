// The frame the window shows, kept up to date with the form: composed again only when something
// drawn has changed, with the areas of the frame that can differ from what it held before.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "draw/compose.h"

namespace draw {

class Damage {
 public:
  explicit Damage(Composer& composer) : composer_(composer) {}

  // Brings the frame up to date with `f` and returns the areas that can differ from what the
  // frame held before: in frame pixels, inside the frame, possibly overlapping. Empty when
  // nothing drawn has changed; the frame is then not composed at all.
  std::span<const Rect> update(const Form& f);
  const Frame& frame() const { return frame_; }
  Frame& frame() { return frame_; }
  // How many times the frame has been composed: a still picture adds none.
  int64_t composes() const { return composes_; }

  // What of a control shows in the frame: equal looks draw the same pixels.
  struct Look {
    bool shown = false;  // draws anything inside the frame at all
    Rect place;          // where it is drawn from: the picture's or the box's rectangle
    const Bitmap* picture = nullptr;
    uint32_t back = 0, fore = 0;
    double fontSize = 0;
    Face face = Face::Window;
    std::string caption;
    std::vector<PrintItem> prints;
    bool operator==(const Look&) const = default;
  };

 private:
  static constexpr size_t kDrawn = 29;  // the images and labels, then `boss` and `laser`
  void lookAt(const Form& f);
  void addChange(const Look& before, const Look& after);
  void addRect(const Rect& r);

  Composer& composer_;
  Frame frame_;
  bool valid_ = false;  // nothing composed yet: the first update composes the frame whole
  int64_t composes_ = 0;
  std::array<Look, kDrawn> looks_;
  std::array<Look, kDrawn> next_;  // reused from frame to frame, so a still frame allocates nothing
  uint32_t windowBack_ = 0;
  Face windowFace_ = Face::Window;
  std::vector<PrintItem> windowPrints_;
  std::vector<Rect> windowCells_;  // where the window's prints are drawn, their cells
  std::vector<Rect> rects_;
};

}  // namespace draw
