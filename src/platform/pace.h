// Waiting for the next frame. On a desktop the program simply sleeps; a page's code may not
// block, so in the browser every frame hands control back to the page, and a hidden tab holds
// the game still until it is shown again.
#pragma once

#include <chrono>

namespace platform {

void waitUntil(std::chrono::steady_clock::time_point due);

}  // namespace platform
