// The window's wait for a key on a still picture, on a real X display: ctest runs it under an
// Xvfb of its own (window_wait_under_xvfb).
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/font_lookup.h"
#include "platform/window.h"

namespace {

using forms::KeyEvent;
using platform::Window;

// The state letter of one of this process's threads: 'S' while it sleeps in a wait.
char threadState(long tid) {
  std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto end = line.rfind(") ");
  return end == std::string::npos ? '?' : line[end + 2];
}

// A key that comes while the window waits on a still picture is the game's at the very next
// poll, so it shows in the first frame due after it, as a key does in play.
TEST(WindowWait, AKeyThatEndsTheWaitReachesTheNextPoll) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display: run it under Xvfb";
  SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
  std::string error;
  auto text = platform::openText(error);
  ASSERT_TRUE(text) << error;
  draw::Composer composer(*text);
  auto window = Window::open(1, false, composer, error);
  ASSERT_TRUE(window) << error;
  window->setRules({.focusPauses = false, .pauseKeyPauses = false, .anyButtonFires = true});
  std::vector<KeyEvent> keys;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(window->poll(keys));  // the window's own first events
  keys.clear();

  // Z, sent once the loop sleeps in its wait: the way a key arrives on the title card.
  const long waiter = syscall(SYS_gettid);
  std::atomic<bool> sent = false;
  std::thread presser([&] {
    while (threadState(waiter) != 'S') std::this_thread::sleep_for(std::chrono::milliseconds(1));
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = 1;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_z;
    e.key.keysym.scancode = SDL_SCANCODE_Z;
    SDL_PushEvent(&e);
    sent = true;
  });
  const auto start = std::chrono::steady_clock::now();
  while (!sent && std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
    ASSERT_NE(window->waitForEvent(1000), Window::Waited::cannot);
  presser.join();
  ASSERT_TRUE(window->poll(keys));
  ASSERT_EQ(keys.size(), 1u) << "the key that ended the wait was not handed to the next poll";
  EXPECT_TRUE(keys[0].down);
  EXPECT_EQ(keys[0].code, 90);
}

}  // namespace
