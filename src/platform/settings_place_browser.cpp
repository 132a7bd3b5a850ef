// The page keeps the settings file's text in the browser's storage: it lays it at
// /settings/settings.ini before the program starts (web/page/settings.js), takes it back each
// time the program writes it, and raises a flag when its own panel has changed it.
#include <emscripten.h>

#include "platform/settings_place.h"

namespace platform {

namespace {

// clang-format off
EM_JS(void, pageKeepsSettings, (const char* file), {
  if (typeof Module['settingsWritten'] === 'function') Module['settingsWritten'](UTF8ToString(file));
});
EM_JS(int, pageChangedSettings, (), {
  if (!Module['settingsChanged']) return 0;
  Module['settingsChanged'] = false;
  return 1;
});
// clang-format on

}  // namespace

std::optional<std::string> settingsFile(std::string&) {
  return std::string("/settings/settings.ini");
}

void settingsWritten(const std::string& file) {
  pageKeepsSettings(file.c_str());
}

bool settingsChangedOutside() {
  return pageChangedSettings() != 0;
}

}  // namespace platform
