/*
 * Turns a viewer's keys, mouse and page orders into seeks, steps, speed and pause on the theatre.
 * framesNow() pays out whole frames from credit built up by the speed. key() and pointer() push
 * shownUntil_ forward, which keeps the timeline showing. tellPage() sends the view only when it
 * differs from the last one sent.
 */
#include "app/viewer.h"

#include <algorithm>

#include "common/moment.h"

namespace app {

namespace {

// How long the timeline stays after a viewer's key or a mouse move.
constexpr auto kTimelineStays = std::chrono::seconds(2);

// Finds SPEED in common::kSpeeds by exact comparison. It returns kSpeeds.size() for a speed not in
// the table; order() refuses such a speed, and faster() clamps it back into range.
int speedIndex(double speed) {
  const auto at = std::find(common::kSpeeds.begin(), common::kSpeeds.end(), speed);
  return static_cast<int>(at - common::kSpeeds.begin());
}

}  // namespace

Viewer::Viewer(session::Theatre& theatre, int hz, double speed)
    : theatre_(theatre), hz_(hz), speed_(speed) {}

// Every seek drops the credit, so frames owed before the jump are not run after it.
void Viewer::seek(int64_t frame) {
  theatre_.seek(frame);
  credit_ = 0;
}

// A step always pauses first, so the frame stepped to stays on screen.
void Viewer::step(int by) {
  paused_ = true;
  seek(theatre_.shown() + by);
}

void Viewer::faster(int by) {
  const int k =
      std::clamp(speedIndex(speed_) + by, 0, static_cast<int>(common::kSpeeds.size()) - 1);
  speed_ = common::kSpeeds[static_cast<size_t>(k)];
}

// Shift is tracked on both press and release; after that only presses count. Every press, even one
// the viewer ignores, keeps the timeline up.
Viewer::Asked Viewer::key(const forms::KeyEvent& k, Steady::time_point now) {
  using namespace forms;
  if (k.code == kShift) shift_ = k.down;
  if (!k.down) return Asked::nothing;
  shownUntil_ = now + kTimelineStays;
  // At hz 60 this is 300 frames, so Right at frame 1000 seeks to 1300.
  const int64_t fiveSeconds = 5 * static_cast<int64_t>(hz_);
  switch (k.code) {
    case kP:
    case kPause:
    case kSpace:
      paused_ = !paused_;
      break;
    case kPeriod:
    case kComma:
      step(k.code == kPeriod ? 1 : -1);
      break;
    case kLeft:
    case kRight:
      if (shift_)
        step(k.code == kRight ? 1 : -1);
      else
        seek(theatre_.shown() + (k.code == kRight ? fiveSeconds : -fiveSeconds));
      break;
    case kHome:
      seek(0);
      break;
    case kEnd:
      seek(theatre_.length() - 1);
      paused_ = true;  // the last frame stays
      break;
    case kUp:
    case kEquals:
    case kPadPlus:
      faster(1);
      break;
    case kDown:
    case kMinus:
    case kPadMinus:
      faster(-1);
      break;
    case kT:
      return Asked::takeOver;
    default:
      // Digits seek to tenths of the run: with length 3000, key 7 seeks to 3000 * 7 / 10 = 2100.
      // Other keys return without marking the viewer used.
      if (k.code < '0' || k.code > '9') return Asked::nothing;  // not the viewer's
      seek(theatre_.length() * (k.code - '0') / 10);
  }
  used_ = true;
  return Asked::nothing;
}

Viewer::Asked Viewer::order(const platform::PageOrder& o) {
  using platform::PageCommand;
  // Any page order counts as use, even a refused speed.
  used_ = true;
  switch (o.command) {
    case PageCommand::seek:
      seek(static_cast<int64_t>(o.value));
      break;
    case PageCommand::speed:
      if (speedIndex(o.value) < static_cast<int>(common::kSpeeds.size())) speed_ = o.value;
      break;
    case PageCommand::pause:
      paused_ = o.value != 0;
      break;
    case PageCommand::step:
      // Only the sign of the value matters: a step of any size moves one frame.
      if (o.value != 0) step(o.value > 0 ? 1 : -1);
      break;
    case PageCommand::takeOver:
      return Asked::takeOver;
  }
  return Asked::nothing;
}

void Viewer::pointer(const platform::Window::Pointer& p, Steady::time_point now) {
  if (p.moved || p.pressed) shownUntil_ = now + kTimelineStays;
  const draw::Rect panel = draw::timelineLayout().panel;
  const bool over =
      p.x >= panel.x && p.x < panel.x + panel.w && p.y >= panel.y && p.y < panel.y + panel.h;
  // A press on the panel starts a drag while the timeline shows. The drag ends once the button is
  // neither held nor pressed, and each move or press during it seeks to the frame under x.
  if (p.pressed && over && timeline(now)) dragging_ = true;
  if (!p.held && !p.pressed) dragging_ = false;
  if (!dragging_ || !(p.moved || p.pressed)) return;
  draw::Timeline t;
  t.length = theatre_.length();
  used_ = true;
  seek(draw::timelineFrameAt(t, p.x));
}

int Viewer::framesNow() {
  if (paused_) return 0;
  // At speed 0.25, three turns give 0 and the fourth gives 1; at speed 2, each turn gives 2.
  credit_ += speed_;
  const int frames = static_cast<int>(credit_);
  credit_ -= frames;
  return frames;
}

// Unused, the watching ends here. Once used, the viewer pauses and returns false, and while paused
// it never ends.
bool Viewer::endsAtTheEnd() {
  if (paused_) return false;
  if (!used_) return true;
  paused_ = true;
  return false;
}

std::optional<draw::Timeline> Viewer::timeline(Steady::time_point now) const {
  // Hidden only while playing, past shownUntil_ and not dragging.
  if (!paused_ && now >= shownUntil_ && !dragging_) return std::nullopt;
  draw::Timeline t;
  t.frame = std::max<int64_t>(theatre_.shown(), 0);
  t.length = theatre_.length();
  t.text = common::momentText(t.frame, hz_) + "  f" + std::to_string(t.frame) + " / " +
           common::momentText(t.length, hz_);
  // Below 1, only 0.5 is named exactly and other speeds read x1/4; above 1, the speed is cut to a
  // whole number.
  if (speed_ != 1)
    t.text += speed_ < 1 ? (speed_ == 0.5 ? "   x1/2" : "   x1/4")
                         : "   x" + std::to_string(static_cast<int>(speed_));
  if (paused_) t.text += "   PAUSED";
  for (const session::Mark& m : theatre_.marks())
    t.marks.push_back({m.frame, static_cast<int>(m.kind)});
  return t;
}

void Viewer::tellPage() {
  const platform::TheatreView view{std::max<int64_t>(theatre_.shown(), 0), theatre_.length(),
                                   speed_, paused_};
  // The first telling passes true as its last argument.
  if (told_ && told_->frame == view.frame && told_->speed == view.speed &&
      told_->paused == view.paused && told_->length == view.length)
    return;
  platform::tellPage(view, theatre_.marks(), !told_);
  told_ = view;
}

}  // namespace app
