// Where the settings file is kept when --settings names none, and what the page is told of it:
// one file per platform.
//   Linux:   $XDG_CONFIG_HOME/munyope/settings.ini, else ~/.config/munyope/settings.ini
//   Windows: %APPDATA%\munyope\settings.ini
//   browser: /settings/settings.ini, filled from the page's storage before the program starts
#pragma once

#include <optional>
#include <string>

namespace platform {

// The file's name as UTF-8 text; none, with the reason, where there is no home to keep it in.
std::optional<std::string> settingsFile(std::string& why);

// The file was written: the page keeps it in its storage. Nothing elsewhere.
void settingsWritten(const std::string& file);

// The page's own settings panel has changed the file since the last call. Never elsewhere.
bool settingsChangedOutside();

}  // namespace platform
