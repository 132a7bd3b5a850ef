#include "report.h"

#include <cstdio>

#include "play/printable.h"

namespace app {

int fail(int status, const std::string& message) {
  note(message);
  return status;
}

void note(const std::string& message) {
  std::fprintf(stderr, "munyope: %s\n", play::printable(message).c_str());
  std::fflush(stderr);
}

}  // namespace app
