// File names on Linux and in the browser: the bytes of the name are the name, and main's
// arguments are the command line's bytes.
#include "common/file_path.h"

namespace common {

FILE* openFile(const std::string& name, const char* mode) {
  return std::fopen(name.c_str(), mode);
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace common
