#include "settings/settings.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "forms/keys.h"

namespace settings {

namespace {

constexpr const char* kActionNames[kActions] = {"left", "up", "right", "down", "fire"};
constexpr int kGameKeys[kActions] = {forms::kLeft, forms::kUp, forms::kRight, forms::kDown,
                                     forms::kZ};

// The words of TEXT, split at spaces, tabs and commas.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  size_t k = 0;
  while (k < text.size()) {
    const size_t start = text.find_first_not_of(" \t,", k);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(text.find_first_of(" \t,", start), text.size());
    out.push_back(text.substr(start, end - start));
    k = end;
  }
  return out;
}

// Names of one, two or three words (SDL has "Left Shift", "Keypad Enter", "Keypad 00" ...):
// at each word, the longest run of words that names something is taken.
template <class Named>
bool parseNames(std::string_view text, std::vector<int>& out, std::string& bad, Named named) {
  const std::vector<std::string_view> w = words(text);
  out.clear();
  bad.clear();
  for (size_t k = 0; k < w.size();) {
    size_t took = 0;
    for (size_t n = std::min<size_t>(3, w.size() - k); n > 0 && !took; --n) {
      const std::string name(w[k].data(), w[k + n - 1].data() + w[k + n - 1].size() - w[k].data());
      if (const int v = named(name); v >= 0) {
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
        took = n;
      }
    }
    if (!took) {
      if (!bad.empty()) bad += ' ';
      bad += w[k];
      took = 1;
    }
    k += took;
  }
  return bad.empty();
}

template <class Name>
std::string namesText(const std::vector<int>& values, Name name) {
  std::string text;
  for (const int v : values) {
    if (!text.empty()) text += ' ';
    text += name(v);
  }
  return text;
}

}  // namespace

const char* actionName(int action) {
  return kActionNames[action];
}

int gameKey(int action) {
  return kGameKeys[action];
}

Settings defaults() {
  Settings s;
  s.keys = {{{SDLK_LEFT}, {SDLK_UP}, {SDLK_RIGHT}, {SDLK_DOWN}, {SDLK_z}}};
  s.padFire = {SDL_CONTROLLER_BUTTON_A};
  return s;
}

std::string keyName(int key) {
  return SDL_GetKeyName(static_cast<SDL_Keycode>(key));
}

int keyNamed(std::string_view name) {
  if (name.empty()) return 0;
  return SDL_GetKeyFromName(std::string(name).c_str());
}

bool parseKeys(std::string_view text, std::vector<int>& keys, std::string& bad) {
  return parseNames(text, keys, bad, [](const std::string& name) {
    const int key = keyNamed(name);
    return key == SDLK_UNKNOWN ? -1 : key;
  });
}

std::string keysText(const std::vector<int>& keys) {
  return namesText(keys, keyName);
}

// SDL names them in small letters ("a", "leftshoulder"); the file and the screen start them
// with a capital, as the pads print them.
std::string buttonName(int button) {
  const char* name =
      SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  std::string text = name ? name : "";
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

bool parseButtons(std::string_view text, std::vector<int>& buttons, std::string& bad) {
  return parseNames(text, buttons, bad, [](const std::string& name) {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    // The d-pad flies: it is never a fire button.
    if (b >= SDL_CONTROLLER_BUTTON_DPAD_UP && b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return -1;
    return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
  });
}

std::string buttonsText(const std::vector<int>& buttons) {
  return namesText(buttons, buttonName);
}

std::string whyNot(const Settings& s, int action, int key) {
  switch (key) {
    case SDLK_F11:
    case SDLK_p:
    case SDLK_PAUSE:
    case SDLK_F1:
    case SDLK_ESCAPE:
    case SDLK_LALT:
    case SDLK_RALT:
      return keyName(key) + " is the window's own key";
    case SDLK_UNKNOWN:
      return "that key has no name";
    default:
      break;
  }
  for (int other = 0; other < kActions; ++other) {
    const auto& keys = s.keys[static_cast<size_t>(other)];
    if (other != action && std::find(keys.begin(), keys.end(), key) != keys.end())
      return keyName(key) + " is " + actionName(other) + "'s key already";
  }
  return "";
}

}  // namespace settings
