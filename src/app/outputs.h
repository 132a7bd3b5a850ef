// Outputs that would overwrite the replay or each other.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/options.h"

namespace app {

// The name of frame FRAME's picture in the --frames folder: "frame-000123.png".
std::string frameFileName(int64_t frame);

// Whether A and B are one file: the same file by two paths, a hard or symbolic link to it, one
// pipe by two names (/dev/stdin and the pipe it is), or two paths that would create the same
// new file (names compared as the platform compares them).
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The one-line reason when an output (--record, --trace, --frames) is the replay file, the
// same file as another output, or a device's name (aux.replay on Windows), or what the frames
// would be written over; nothing when each has a file of its own. Standard output (-) is
// never the same file as a named one, and a device such as /dev/null is no file to destroy.
std::optional<std::string> outputClash(const Options& o);

// The one-line reason when an output (--record, --trace) cannot be opened without waiting: a
// named pipe that nothing reads yet.
std::optional<std::string> outputThatWaits(const Options& o);

}  // namespace app
