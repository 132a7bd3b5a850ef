// xwatch: watches a window from outside, as the X server sees it, so that key to screen is
// measured the way a player feels it, with nothing timed inside the program. It learns when the
// window's pixels change through DAMAGE and presses keys through XTEST.
//
//   xwatch pace WID SECONDS                 the intervals between the window's changes
//   xwatch key WID KEYSYM ROUNDS [MODE]     a press to the window's first change, ROUNDS times
//     once (default)  waits for the window to stand still, presses, times it; the window must
//                     stand still again by itself (a modal box closing, a card coming)
//     sign            in a moving window, times the press to a redraw of the window whole (the
//                     pause sign), then presses again to go on and lets it run a little
//
// Times are this program's clock when it reads the event: on an idle two-core machine that adds
// tens of microseconds. Changes closer than 2 ms apart are one frame sent as several rectangles.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "command_line.h"

namespace {

constexpr const char* kProgram = "xwatch";
constexpr const char* kUsage =
    "usage: xwatch pace WID SECONDS | xwatch key WID KEYSYM ROUNDS [once|sign]";

double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void sleepMs(double ms) {
  std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

// X's errors come later than the call that made them: kept here, and read after XSync.
int lastXError = 0;
int keepXError(Display*, XErrorEvent* e) {
  lastXError = e->error_code;
  return 0;
}

struct CloseDisplay {
  void operator()(Display* d) const { XCloseDisplay(d); }
};

// One window under watch: its changes as DAMAGE reports them, and keys pressed into it.
class Watch {
 public:
  Watch(Window window) : x_(XOpenDisplay(nullptr)) {
    if (!x_) bench::fail(kProgram, "no X display (is DISPLAY set?)");
    int error = 0;
    if (!XDamageQueryExtension(x_.get(), &damageEvent_, &error))
      bench::fail(kProgram, "the X server has no DAMAGE extension");
    XSetErrorHandler(keepXError);
    XWindowAttributes a{};
    if (!XGetWindowAttributes(x_.get(), window, &a))
      bench::fail(kProgram, "no window " + std::to_string(window), 2);
    area_ = a.width * a.height;
    damage_ = XDamageCreate(x_.get(), window, XDamageReportRawRectangles);
    XSync(x_.get(), False);
    if (lastXError) bench::fail(kProgram, "cannot watch window " + std::to_string(window));
  }
  ~Watch() { XDamageDestroy(x_.get(), damage_); }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  Display* display() const { return x_.get(); }

  // The time of the window's next change within TIMEOUT ms; with WHOLE, only a change of at least
  // nine tenths of the window counts (a redraw of it whole).
  std::optional<double> nextChange(double timeout, bool whole = false) {
    const double end = nowMs() + timeout;
    for (;;) {
      while (XPending(x_.get())) {
        XEvent e;
        XNextEvent(x_.get(), &e);
        if (e.type != damageEvent_ + XDamageNotify) continue;
        const double t = nowMs();
        const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
        if (!whole || d.area.width * d.area.height * 10 >= area_ * 9) return t;
      }
      const double left = end - nowMs();
      if (left <= 0) return std::nullopt;
      pollfd p{ConnectionNumber(x_.get()), POLLIN, 0};
      poll(&p, 1, static_cast<int>(std::ceil(left)));
    }
  }

  // Waits until the window has not changed for QUIET ms, LIMIT ms at most; false if it never did.
  bool waitStill(double quiet, double limit) {
    for (const double end = nowMs() + limit; nowMs() < end;)
      if (!nextChange(quiet)) return true;
    return false;
  }

  void forgetChanges() {
    XSync(x_.get(), False);
    for (XEvent e; XPending(x_.get());) XNextEvent(x_.get(), &e);
  }

  void key(KeyCode k, bool down) {
    XTestFakeKeyEvent(x_.get(), k, down, CurrentTime);
    XSync(x_.get(), False);
  }

 private:
  std::unique_ptr<Display, CloseDisplay> x_;
  int damageEvent_ = 0, area_ = 0;
  Damage damage_ = 0;
};

void printStats(const char* what, std::vector<double> v) {
  if (v.empty()) return void(std::printf("%s: none\n", what));
  std::sort(v.begin(), v.end());
  double sum = 0;
  for (double x : v) sum += x;
  const auto at = [&](double q) { return v[static_cast<size_t>(q * double(v.size() - 1))]; };
  std::printf("%s: n %zu  min %.2f  median %.2f  mean %.2f  p90 %.2f  p99 %.2f  max %.2f ms\n",
              what, v.size(), v.front(), v[v.size() / 2], sum / double(v.size()), at(0.9), at(0.99),
              v.back());
}

int pace(Watch& w, int seconds) {
  std::vector<double> intervals;
  const double end = nowMs() + seconds * 1000.0;
  std::optional<double> last;
  while (const auto t = w.nextChange(end - nowMs())) {
    if (last && *t - *last < 2) continue;  // the same frame's further rectangles
    if (last) intervals.push_back(*t - *last);
    last = t;
  }
  printStats("frame intervals", intervals);
  const auto late =
      std::count_if(intervals.begin(), intervals.end(), [](double d) { return d > 25; });
  const auto early =
      std::count_if(intervals.begin(), intervals.end(), [](double d) { return d < 8; });
  std::printf("late (>25 ms) %td, early (<8 ms) %td of %zu\n", late, early, intervals.size());
  return 0;
}

int keys(Watch& w, KeyCode k, int rounds, bool sign) {
  std::vector<double> took;
  int missed = 0;
  std::mt19937 random(7);
  // A random phase against the program's frame clock, up to one 60 Hz frame.
  const auto phase = [&] { sleepMs(std::uniform_real_distribution<double>(0, 17)(random)); };
  for (int r = 0; r < rounds; ++r) {
    if (!sign && !w.waitStill(150, 3000)) bench::fail(kProgram, "the window never stood still");
    phase();
    w.forgetChanges();
    const double pressed = nowMs();
    w.key(k, true);
    const auto changed = w.nextChange(1000, sign);
    w.key(k, false);
    if (changed)
      took.push_back(*changed - pressed);
    else
      ++missed;
    if (sign) {  // go on, and let it move a while before the next pause
      w.waitStill(150, 3000);
      w.key(k, true);
      w.key(k, false);
      sleepMs(std::uniform_real_distribution<double>(300, 600)(random));
    }
  }
  sleepMs(100);  // the last release reaches the window before this program goes
  printStats("key to change", took);
  std::printf("no change within 1 s: %d\n", missed);
  return 0;
}

Window windowId(std::string_view text) {
  const bool hex = text.starts_with("0x");
  const char* from = text.data() + (hex ? 2 : 0);
  unsigned long id = 0;
  const auto [end, err] = std::from_chars(from, text.data() + text.size(), id, hex ? 16 : 10);
  if (err != std::errc() || end != text.data() + text.size() || id == 0)
    bench::fail(kProgram, "WID must be a window's number, not '" + std::string(text) + "'", 2);
  return id;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "pace") {
    Watch w(windowId(args[1]));
    return pace(w, bench::positive(kProgram, "SECONDS", args[2]));
  }
  if ((args.size() == 4 || args.size() == 5) && args[0] == "key") {
    const std::string mode(args.size() == 5 ? args[4] : "once");
    if (mode != "once" && mode != "sign") bench::fail(kProgram, kUsage, 2);
    Watch w(windowId(args[1]));
    const KeySym sym = XStringToKeysym(std::string(args[2]).c_str());
    const KeyCode k = sym == NoSymbol ? 0 : XKeysymToKeycode(w.display(), sym);
    if (!k) bench::fail(kProgram, "no key " + std::string(args[2]), 2);
    return keys(w, k, bench::positive(kProgram, "ROUNDS", args[3]), mode == "sign");
  }
  bench::fail(kProgram, kUsage, 2);
}
