#include <thread>

#include "platform/pace.h"

namespace platform {

void waitUntil(std::chrono::steady_clock::time_point due) {
  std::this_thread::sleep_until(due);  // at once when it is already past
}

}  // namespace platform
