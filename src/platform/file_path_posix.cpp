// File names on Linux and in the browser: the bytes of the name are the name, and main's
// arguments are the command line's bytes.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/file_path.h"

namespace common {

FILE* openFile(const std::string& name, const char* mode) {
  return std::fopen(name.c_str(), mode);
}

bool replaceFile(const std::string& from, const std::string& to, std::string& error) {
  // Its bytes on the disk before its name: a crash right after the rename finds them there.
  if (const int fd = open(from.c_str(), O_RDONLY); fd >= 0) {
    fsync(fd);
    close(fd);
  }
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  error = "cannot put " + to + " in place: " + std::strerror(errno);
  return false;
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace common
