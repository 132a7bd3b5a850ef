// The keyboard as the display tells it, sorted: presses told again are echoes, F11 and
// Alt+Enter are the run time's fullscreen switch, the rest are keys.
#include "platform/key_filter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

using namespace platform;

namespace {

// Script words: TIME:KEY then + a press, * a repeat, - a release; an @ before KEY holds Alt in
// the modifiers. Each event writes e (an echo, dropped), f (the fullscreen switch) or k (a key).
std::string run(const std::string& script) {
  struct Named {
    const char* name;
    SDL_Keycode sym;
    SDL_Scancode code;
  };
  const Named named[] = {{"Z", SDLK_z, SDL_SCANCODE_Z},
                         {"F11", SDLK_F11, SDL_SCANCODE_F11},
                         {"Ret", SDLK_RETURN, SDL_SCANCODE_RETURN},
                         {"Ent", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER},
                         {"Alt", SDLK_LALT, SDL_SCANCODE_LALT}};
  KeyFilter filter;
  std::istringstream words(script);
  std::string w, got;
  while (words >> w) {
    const size_t colon = w.find(':');
    SDL_KeyboardEvent e{};
    e.timestamp = static_cast<Uint32>(std::stoul(w.substr(0, colon)));
    std::string key = w.substr(colon + 1, w.size() - colon - 2);
    if (key.starts_with("@")) {
      e.keysym.mod = KMOD_LALT;
      key.erase(0, 1);
    }
    const char how = w.back();
    e.type = how == '-' ? SDL_KEYUP : SDL_KEYDOWN;
    e.repeat = how == '*';
    bool found = false;
    for (const Named& n : named)
      if (key == n.name) {
        e.keysym.sym = n.sym;
        e.keysym.scancode = n.code;
        found = true;
      }
    if (!found) ADD_FAILURE() << "bad script word " << w;
    if (!got.empty()) got += ' ';
    got += filter.echoed(e) ? 'e' : filter.fullscreenChord(e) ? 'f' : 'k';
  }
  return got;
}

}  // namespace

TEST(KeyFilter, DropsPressesToldAgainAndKnowsTheFullscreenKeys) {
  const struct {
    const char* what;
    const char* script;
    const char* got;
  } cases[] = {
      {"a repeat within 100 ms of its press is an echo", "1000:Z+ 1099:Z* 1100:Z* 1200:Z-",
       "k e k k"},
      {"a press is never one, however soon", "1000:Z+ 1001:Z- 1002:Z+ 1003:Z+", "k k k k"},
      {"F11, pressed and held; its release is a key", "10:F11+ 600:F11* 700:F11-", "f f k"},
      {"...told again, an echo first", "10:F11+ 20:F11*", "f e"},
      {"Alt held, Return or the keypad's Enter", "10:Alt+ 20:@Ret+ 30:@Ret- 40:@Ent+ 50:Alt-",
       "k f k f k"},
      {"Return a moment after Alt's release", "10:Alt+ 20:Alt- 70:Ret+", "k k f"},
      {"...and a moment too late", "10:Alt+ 20:Alt- 71:Ret+", "k k k"},
      {"Return with no Alt at all", "30:Ret+ 40:Ret-", "k k"},
      {"Alt alone, and Z with Alt held", "10:Alt+ 20:@Z+ 30:@Z- 40:Alt-", "k k k k"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.script), c.got) << c.what;
}
