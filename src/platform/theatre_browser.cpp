// The page's controls under the game: told through Module.theatre, heard through the exported
// munyope_theatre. The page calls it between frames, while the program waits for the browser:
// it only queues the command, for the window's run to take at its next frame.
#include <emscripten.h>

#include "platform/theatre.h"

namespace {

// Outside every namespace the build instruments for waiting: the page calls in while the
// program is asleep, and this must not take part in waking it.
std::vector<platform::PageOrder>& orders() {
  static std::vector<platform::PageOrder> queued;
  return queued;
}

// clang-format off
EM_JS(void, callTheatre, (double frame, double length, double speed, int paused,
                          const int* marks, int count, int withMarks), {
  if (typeof Module['theatre'] !== 'function') return;
  var info = {watching: true, frame: frame, length: length, speed: speed, paused: paused != 0};
  if (withMarks) {
    var kinds = ['start', 'boss', 'power', 'over', 'ending'];
    info.marks = [];
    for (var k = 0; k < count; k++)
      info.marks.push({frame: HEAP32[(marks >> 2) + 2 * k], kind: kinds[HEAP32[(marks >> 2) + 2 * k + 1]]});
  }
  Module['theatre'](info);
});
EM_JS(void, callTheatreEnded, (int tookOver), {
  if (typeof Module['theatre'] === 'function') Module['theatre']({watching: false, tookOver: tookOver != 0});
});
EM_JS(int, pageHasTheatre, (), {
  return typeof Module['theatre'] === 'function' ? 1 : 0;
});
// clang-format on

}  // namespace

// 1 seek, 2 speed, 3 pause, 4 step, 5 take over; a no-op while nothing is watched (the window's
// run takes orders only while it watches).
extern "C" EMSCRIPTEN_KEEPALIVE void munyope_theatre(int command, double value) {
  if (command < 1 || command > 5) return;
  orders().push_back({static_cast<platform::PageCommand>(command), value});
}

namespace platform {

void tellPage(const TheatreView& view, std::span<const session::Mark> marks, bool withMarks) {
  std::vector<int> flat;
  if (withMarks)
    for (const session::Mark& m : marks) {
      flat.push_back(static_cast<int>(m.frame));
      flat.push_back(static_cast<int>(m.kind));
    }
  callTheatre(static_cast<double>(view.frame), static_cast<double>(view.length), view.speed,
              view.paused ? 1 : 0, flat.data(), static_cast<int>(marks.size()), withMarks ? 1 : 0);
}

void tellPageWatchingEnded(bool tookOver) {
  callTheatreEnded(tookOver ? 1 : 0);
}

bool pageShowsTimeline() {
  return pageHasTheatre() != 0;
}

void takePageOrders(std::vector<PageOrder>& out) {
  std::vector<PageOrder>& queued = orders();
  out.insert(out.end(), queued.begin(), queued.end());
  queued.clear();
}

}  // namespace platform
