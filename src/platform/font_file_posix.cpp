// Why a font file that was found cannot be opened, as a POSIX system says it: Linux and the
// browser share it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/font_lookup.h"

namespace platform {

std::string fontFileProblem(const std::string& file) {
  std::string why = "it is not a font";
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0)
    why = std::strerror(errno);
  else if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
    why = "the file is empty";
  if (fd >= 0) ::close(fd);
  return "cannot open the font " + file + ": " + why;
}

}  // namespace platform
