// The display in the browser: the page's canvas. The browser paints it in step with the
// screen, so frames go straight into the window's surface. Under node there is no page.
#include <emscripten.h>

#include "platform/display.h"

namespace platform {

namespace {

// clang-format off
EM_JS(int, pageThere, (), {
  return typeof document !== 'undefined' ? 1 : 0;
});
EM_JS(int, pageToggleFullscreen, (), {
  var page = Module['munyope'];
  if (!page || typeof page['toggleFullscreen'] !== 'function') return 0;
  page['toggleFullscreen']();
  return 1;
});
// clang-format on

}  // namespace

bool displayConfigured() {
  return pageThere() != 0;
}

// Under node there is no window at all, whatever DISPLAY says.
std::string noDisplayMessage() {
  if (pageThere()) return "no canvas to draw the game on";
  return "munyope-node.js has no window: it runs replays with --headless --replay FILE";
}

bool displayOffersVsync(SDL_Window*) {
  return false;
}

bool pageSwitchesFullscreen() {
  return pageToggleFullscreen() != 0;
}

// The browser's alert breaks its lines itself.
bool messageBoxWrapsText() {
  return true;
}

}  // namespace platform
