#include <emscripten.h>

#include <algorithm>

#include "platform/pace.h"

namespace platform {

namespace {

// clang-format off
EM_JS(int, pageHidden, (), {
  return typeof document !== 'undefined' && document.hidden ? 1 : 0;
});
// clang-format on

}  // namespace

void waitUntil(std::chrono::steady_clock::time_point due) {
  // A hidden tab: no frames at all. The frame loop finds itself far behind afterwards and
  // starts afresh from the present instead of catching up.
  while (pageHidden()) emscripten_sleep(100);
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
  emscripten_sleep(static_cast<unsigned>(std::max<long long>(0, left.count())));
}

}  // namespace platform
