// The page keeps the settings file's text in the browser's storage: it lays it at
// /settings/settings.ini before the program starts (web/page/settings.js), takes it back each
// time the program writes it, and raises a flag when its own panel has changed it.
#include <emscripten.h>

#include "platform/settings_place.h"

namespace platform {

std::optional<std::string> settingsFile(std::string&) {
  return std::string("/settings/settings.ini");
}

void settingsWritten(const std::string& file) {
  // clang-format off
  EM_ASM({ if (Module.settingsWritten) Module.settingsWritten(UTF8ToString($0)); }, file.c_str());
  // clang-format on
}

bool settingsChangedOutside() {
  // clang-format off
  return EM_ASM_INT({
    if (!Module.settingsChanged) return 0;
    Module.settingsChanged = false;
    return 1;
  }) != 0;
  // clang-format on
}

}  // namespace platform
