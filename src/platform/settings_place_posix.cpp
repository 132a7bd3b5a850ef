// Linux keeps settings where the XDG base directories say: $XDG_CONFIG_HOME, which must be an
// absolute path to count, else ~/.config.
#include <cstdlib>

#include "platform/settings_place.h"

namespace platform {

std::optional<std::string> settingsFile(std::string& why) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return std::string(config) + "/munyope/settings.ini";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.config/munyope/settings.ini";
  why = "neither XDG_CONFIG_HOME nor HOME is set";
  return std::nullopt;
}

void settingsWritten(const std::string&) {}

bool settingsChangedOutside() {
  return false;
}

}  // namespace platform
