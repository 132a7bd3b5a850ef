// Standard streams on Linux: already bytes, already where the program was started from.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/console.h"

namespace platform {

namespace {

// raise() may be called from a signal handler; SDL's own SIGTERM handler does the rest.
extern "C" void passOnAsTerm(int) {
  std::raise(SIGTERM);
}

}  // namespace

void setUpStandardStreams() {}

bool standardErrorUnseen() {
  if (::isatty(STDERR_FILENO)) return false;
  const int tty = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (tty >= 0) {  // started from a terminal, whatever became of standard error
    ::close(tty);
    return false;
  }
  struct stat st {};
  if (::fstat(STDERR_FILENO, &st) != 0) return true;
  return S_ISCHR(st.st_mode) || S_ISSOCK(st.st_mode);
}

void quitOnHangup() {
  std::signal(SIGHUP, passOnAsTerm);
}

void writesFailInsteadOfSignalling(bool brokenPipesToo) {
  std::signal(SIGXFSZ, SIG_IGN);
  if (brokenPipesToo) std::signal(SIGPIPE, SIG_IGN);
}

bool readerGone(int error) {
  return error == EPIPE;  // where the signal was ignored before the program started
}

}  // namespace platform
