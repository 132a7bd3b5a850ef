/*
 * Writes each message to standard error as one printable line. fail() also puts it in a box while
 * boxes are on and standard error would go unseen.
 */
#include "app/report.h"

#include <cstdio>

#include "common/printable.h"
#include "platform/console.h"
#include "platform/error_box.h"

namespace app {

namespace {

// On until errorsInBoxes(false).
bool boxes = true;

}  // namespace

void errorsInBoxes(bool shown) {
  boxes = shown;
}

int fail(int status, const std::string& message) {
  note(message);
  if (boxes && platform::standardErrorUnseen()) platform::errorBox(common::printable(message));
  return status;
}

void note(const std::string& message) {
  std::fprintf(stderr, "munyope: %s\n", common::printable(message).c_str());
  std::fflush(stderr);
}

}  // namespace app
