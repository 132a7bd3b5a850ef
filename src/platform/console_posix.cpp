// Standard streams on Linux: already bytes, already where the program was started from.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "platform/console.h"

namespace platform {

namespace {

// raise() may be called from a signal handler; SDL's own SIGTERM handler does the rest.
extern "C" void passOnAsTerm(int) {
  std::raise(SIGTERM);
}

}  // namespace

// A stream the program was started without (closed, as `2>&-` leaves it) is /dev/null from here
// on: otherwise the next file opened (the trace, the recording) would take its number, and the
// messages meant for standard error would be written into it.
void setUpStandardStreams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    const int null = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
}

bool standardErrorUnseen() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    if (::isatty(fd)) return false;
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
  // Ignored when the program started (nohup), a hang-up stays ignored.
  struct sigaction was {};
  if (::sigaction(SIGHUP, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) return;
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
