#include <thread>

#include "pace.h"

namespace app {

void waitUntil(std::chrono::steady_clock::time_point due) {
  std::this_thread::sleep_until(due);  // at once when it is already past
}

}  // namespace app
