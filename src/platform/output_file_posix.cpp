// Opening the outputs on Linux and in the browser: a named pipe is opened without waiting for
// a reader, which fails at once when there is none.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "common/file_path.h"
#include "platform/output_file.h"

namespace platform {

namespace {

int openWithoutWaiting(const std::string& path, int flags) {
  return ::open(path.c_str(), flags | O_WRONLY | O_NONBLOCK | O_CLOEXEC, 0666);
}

// The pipes found read at the start, held until the program ends.
std::vector<int>& heldPipes() {
  static std::vector<int> fds;
  return fds;
}

}  // namespace

bool pipeWithoutReader(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) return false;
  const int fd = openWithoutWaiting(path, 0);
  if (fd < 0) return errno == ENXIO;
  heldPipes().push_back(fd);
  return false;
}

namespace {

// A file is emptied only once it is ours: another program writing it (a second recorder given
// the same name) keeps its file whole, and this one is refused. The lock goes with the file's
// last descriptor. Pipes and devices are shared as they always were.
bool ownFile(int fd, std::string& why) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    why = errno == EWOULDBLOCK ? kWrittenByAnother : std::strerror(errno);
    return false;
  }
  if (::ftruncate(fd, 0) != 0) {
    why = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

bool cutOutput(FILE* file, uint64_t size) {
  const int fd = ::fileno(file);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return ::ftruncate(fd, static_cast<off_t>(size)) == 0;
}

// Compared by device and file number: the standard library's equivalent() calls any two pipes
// different.
bool sameExistingFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat sa {};
  struct stat sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::optional<std::string> unwritableOutput(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
    if (S_ISREG(st.st_mode) && ::access(path.c_str(), W_OK) != 0) return std::strerror(errno);
    return std::nullopt;
  }
  if (errno != ENOENT) return std::strerror(errno);  // a part of the path that is no folder
  // A new file: its folder must be there and take new files.
  const std::filesystem::path folder = common::pathOf(path).parent_path();
  if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0)
    return std::strerror(errno);
  return std::nullopt;
}

FILE* openOutput(const std::string& path, std::string& why) {
  const int fd = openWithoutWaiting(path, O_CREAT);
  if (fd < 0) {
    why = errno == ENXIO ? "nothing reads from the pipe" : std::strerror(errno);
    return nullptr;
  }
  if (!ownFile(fd, why)) {
    ::close(fd);
    return nullptr;
  }
  // Open now: from here on it is written as any file is, a full pipe waiting for its reader.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    why = std::strerror(errno);
    ::close(fd);
  }
  return file;
}

}  // namespace platform
