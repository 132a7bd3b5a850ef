// Standard streams on Linux: already bytes, already where the program was started from.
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

void quitOnHangup() {
  std::signal(SIGHUP, passOnAsTerm);
}

void writesFailInsteadOfSignalling(bool brokenPipesToo) {
  std::signal(SIGXFSZ, SIG_IGN);
  if (brokenPipesToo) std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace platform
