// How the platform tells file names apart, one file per platform: file_names_posix.cpp (byte for
// byte, no reserved names), file_names_windows.cpp (case-insensitive, trailing dots and spaces
// dropped, device names such as CON and AUX, streams after a colon). Pure functions: no file is
// looked at.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whether A and B, two names within one folder (UTF-8), name the same file there.
bool sameFileName(std::string_view a, std::string_view b);

// The device that NAME (the last part of a path, UTF-8) opens instead of a file, in upper case
// ("AUX"), or nothing when it names a file. The null device is left out: writing to it is
// writing nowhere, as asked.
std::optional<std::string> deviceName(std::string_view name);

// The file of which PATH (UTF-8) names an NTFS stream, or nothing when it names a file of its
// own: on Windows a colon past the drive's ("C:") starts a stream's name, and
// "game.replay::$DATA" is game.replay's own data. Elsewhere a colon is part of a name.
std::optional<std::string> streamOf(std::string_view path);

}  // namespace platform
