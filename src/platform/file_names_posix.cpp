// File names on Linux and in the browser: any two different byte strings are two files, and
// every name is a file's, a colon in it too.
#include "platform/file_names.h"

namespace platform {

bool sameFileName(std::string_view a, std::string_view b) {
  return a == b;
}

std::optional<std::string> deviceName(std::string_view) {
  return std::nullopt;
}

std::optional<std::string> streamOf(std::string_view) {
  return std::nullopt;
}

}  // namespace platform
