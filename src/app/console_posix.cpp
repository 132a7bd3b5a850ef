// Standard streams on Linux: already bytes, already where the program was started from.
#include "console.h"

namespace app {

void setUpStandardStreams() {}

}  // namespace app
