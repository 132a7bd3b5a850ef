// Windows keeps settings in the roaming application data folder, %APPDATA%, read by its UTF-16
// name: a user called 山田 has a folder the ANSI code page may not hold.
#include <windows.h>

#include <string>

#include "common/file_path.h"
#include "platform/settings_place.h"

namespace platform {

std::optional<std::string> settingsFile(std::string& why) {
  const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
  if (size == 0) {
    why = "APPDATA is not set";
    return std::nullopt;
  }
  std::wstring folder(size, L'\0');
  folder.resize(GetEnvironmentVariableW(L"APPDATA", folder.data(), size));
  return common::utf8Of(std::u16string(folder.begin(), folder.end())) + "\\munyope\\settings.ini";
}

void settingsWritten(const std::string&) {}

bool settingsChangedOutside() {
  return false;
}

}  // namespace platform
