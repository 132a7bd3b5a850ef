// File names on Windows, as its file systems compare them: without regard to case, and with a
// name's trailing dots and spaces dropped ("A.replay. " is a.replay). The old devices' names
// (CON, PRN, AUX, COM1..COM9, LPT1..LPT9), with any extension or anything after a colon, open
// the device, not a file: "aux.replay" and "aux:x" are a serial port. Past the drive, a colon
// starts the name of a stream of the file before it: "game.replay::$DATA" is game.replay.
#include <windows.h>

#include <string>

#include "platform/file_names.h"

namespace platform {

namespace {

// The name as the file system keeps it. A name of dots and spaces alone (".", "..") is left.
std::string_view kept(std::string_view name) {
  const size_t last = name.find_last_not_of(". ");
  return last == std::string_view::npos ? name : name.substr(0, last + 1);
}

// UTF-16 for the system's comparison; false for bytes that are not UTF-8.
bool wide(std::string_view s, std::wstring& out) {
  out.clear();
  if (s.empty()) return true;
  const int size = static_cast<int>(s.size());
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(), size, nullptr, 0);
  if (n <= 0) return false;
  out.resize(static_cast<size_t>(n));
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(), size, out.data(), n) == n;
}

}  // namespace

bool sameFileName(std::string_view a, std::string_view b) {
  a = kept(a);
  b = kept(b);
  std::wstring wa, wb;
  // Bytes that are not UTF-8 are told apart byte for byte.
  if (!wide(a, wa) || !wide(b, wb)) return a == b;
  // The upper-case table the file system itself folds names with, whatever the user's locale.
  return CompareStringOrdinal(wa.c_str(), static_cast<int>(wa.size()), wb.c_str(),
                              static_cast<int>(wb.size()), TRUE) == CSTR_EQUAL;
}

std::optional<std::string> deviceName(std::string_view name) {
  // The device is named by what comes before the first dot or colon, trailing spaces dropped:
  // "COM1:", "aux:x" and "CON:" open the device as "COM1" does.
  std::string_view base = name.substr(0, name.find_first_of(".:"));
  base = base.substr(0, base.find_last_not_of(' ') + 1);
  std::string upper(base);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const char* device : {"CON", "PRN", "AUX", "CONIN$", "CONOUT$"})
    if (upper == device) return upper;
  if (!upper.starts_with("COM") && !upper.starts_with("LPT")) return std::nullopt;
  const std::string_view number = std::string_view(upper).substr(3);
  // COM0..COM9, LPT0..LPT9, and the superscripts ¹ ² ³ that Windows reads as digits.
  if ((number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\xC2\xB9" ||
      number == "\xC2\xB2" || number == "\xC2\xB3")
    return upper;
  return std::nullopt;
}

std::optional<std::string> streamOf(std::string_view path) {
  size_t from = 0;
  // "\\?\C:\..." and "\\.\C:\...": the drive comes after the prefix.
  const auto slash = [&](size_t k) { return path[k] == '\\' || path[k] == '/'; };
  if (path.size() >= 4 && slash(0) && slash(1) && (path[2] == '?' || path[2] == '.') && slash(3))
    from = 4;
  const char drive = path.size() > from + 1 ? path[from] : '\0';
  if (((drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z')) && path[from + 1] == ':')
    from += 2;
  const size_t colon = path.find(':', from);
  if (colon == std::string_view::npos) return std::nullopt;
  return std::string(path.substr(0, colon));
}

}  // namespace platform
