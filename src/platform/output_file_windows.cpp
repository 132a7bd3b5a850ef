// Opening the outputs on Windows: opening a named pipe that no program serves fails at once,
// so nothing here waits.
#include <cerrno>
#include <cstring>

#include "platform/output_file.h"

namespace platform {

bool pipeWithoutReader(const std::string&) {
  return false;
}

FILE* openOutput(const std::string& path, std::string& why) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) why = std::strerror(errno);
  return file;
}

}  // namespace platform
