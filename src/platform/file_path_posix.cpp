// File names on Linux and in the browser: the bytes of the name are the name, and main's
// arguments are the command line's bytes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/file_path.h"

namespace common {

namespace {

// What a file of mode MODE is, when it is not a regular file.
std::string notRegular(mode_t mode) {
  if (S_ISREG(mode)) return "";
  const char* what = S_ISDIR(mode)                    ? "a folder"
                     : S_ISFIFO(mode)                 ? "a named pipe"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISSOCK(mode)                 ? "a socket"
                                                      : "a special file";
  return std::string(what) + ", not a file";
}

}  // namespace

FILE* openFile(const std::string& name, const char* mode) {
  return std::fopen(name.c_str(), mode);
}

OpenedFile openRegularFile(const std::string& name) {
  OpenedFile out;
  const auto failed = [&] {
    out.why = std::string("cannot be opened (") + std::strerror(errno) + ")";
  };
  // Looked at first, so that a device is never opened at all (opening a tape rewinds it); then
  // opened without waiting, and looked at again through the open file, in case the name was
  // given to something else in between.
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) {
    out.missing = errno == ENOENT || errno == ENOTDIR;  // a file where a folder would be: none
    failed();
    return out;
  }
  if (const std::string what = notRegular(st.st_mode); !what.empty()) {
    out.why = "is " + what;
    return out;
  }
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    failed();
    return out;
  }
  if (::fstat(fd, &st) != 0) {
    failed();
  } else if (const std::string what = notRegular(st.st_mode); !what.empty()) {
    out.why = "is " + what;
  } else {
    out.file.reset(::fdopen(fd, "rb"));
    if (!out.file) failed();
  }
  if (!out.file) ::close(fd);
  return out;
}

std::string notRegularFile(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 ? notRegular(st.st_mode) : "";
}

bool replaceFile(const std::string& from, const std::string& to, std::string& error) {
  if (const int fd = open(from.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
    // The old file's owner (the game run as root keeps the player's file the player's) and mode
    // (a file kept private stays so). An owner this program may not give: the file stays its own.
    struct stat old {};
    if (::stat(to.c_str(), &old) == 0) {
      if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
          ::fchown(fd, old.st_uid, old.st_gid) != 0) {
      }
      ::fchmod(fd, old.st_mode & 07777);
    }
    // Its bytes on the disk before its name: a crash right after the rename finds them there.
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
