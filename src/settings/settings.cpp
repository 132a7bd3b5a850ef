#include "settings/settings.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "forms/keys.h"

namespace settings {

namespace {

constexpr const char* kActionNames[kActions] = {"left", "up", "right", "down", "fire"};
constexpr int kGameKeys[kActions] = {forms::kLeft, forms::kUp, forms::kRight, forms::kDown,
                                     forms::kZ};

// One word of a list of names: bare, or a name in quotes ("Keypad ,", ";", '"'), which is taken
// whole and never joins the words beside it.
struct Word {
  std::string_view text;  // without its quotes
  bool quoted = false;
};

constexpr std::string_view kGaps = " \t,";

// The words of TEXT, split at spaces, tabs and commas; a quote opens a quoted name only where it
// is closed later, else it is a character like any other.
std::vector<Word> words(std::string_view text) {
  std::vector<Word> out;
  for (size_t k = 0; (k = text.find_first_not_of(kGaps, k)) != std::string_view::npos;) {
    if (text[k] == '"' || text[k] == '\'') {
      if (const size_t close = text.find(text[k], k + 1); close != std::string_view::npos) {
        out.push_back({text.substr(k + 1, close - k - 1), true});
        k = close + 1;
        continue;
      }
    }
    const size_t end = std::min(text.find_first_of(kGaps, k), text.size());
    out.push_back({text.substr(k, end - k)});
    k = end;
  }
  return out;
}

// Names of one, two or three words (SDL has "Left Shift", "Keypad Enter", "Keypad 00" ...):
// at each bare word, the longest run of bare words that names something is taken.
template <class Named>
bool parseNames(std::string_view text, std::vector<int>& out, std::string& bad, Named named) {
  const std::vector<Word> w = words(text);
  out.clear();
  bad.clear();
  for (size_t k = 0; k < w.size();) {
    size_t bare = 0;  // the bare words from here, up to three
    while (!w[k].quoted && bare < 3 && k + bare < w.size() && !w[k + bare].quoted) ++bare;
    size_t took = 0;
    for (size_t n = std::max<size_t>(bare, 1); n > 0 && !took; --n) {
      const char* first = w[k].text.data();
      const std::string name(first, w[k + n - 1].text.data() + w[k + n - 1].text.size() - first);
      if (const int v = named(name); v >= 0) {
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
        took = n;
      }
    }
    if (!took) {
      if (!bad.empty()) bad += ' ';
      const std::string_view word = w[k].text;  // a quoted one with its quotes
      bad += w[k].quoted ? std::string_view(word.data() - 1, word.size() + 2) : word;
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
  if (const int key = SDL_GetKeyFromName(std::string(name).c_str())) return key;
  // A key whose name SDL gives to another as well is written by its number: 0x4000002E.
  unsigned number = 0;
  if (name.size() < 3 || name[0] != '0' || (name[1] != 'x' && name[1] != 'X')) return 0;
  const char* end = name.data() + name.size();
  const auto [at, ec] = std::from_chars(name.data() + 2, end, number, 16);
  return ec == std::errc() && at == end && number <= 0x7FFFFFFF ? static_cast<int>(number) : 0;
}

bool parseKeys(std::string_view text, std::vector<int>& keys, std::string& bad) {
  return parseNames(text, keys, bad, [](const std::string& name) {
    const int key = keyNamed(name);
    return key == SDLK_UNKNOWN ? -1 : key;
  });
}

namespace {

// The ways KEY can be written, the plainest first: SDL's name; in quotes, where it holds a comma,
// a semicolon or a quote (inih takes " ;" for a comment's start, so that never); its number.
std::vector<std::string> keyForms(int key) {
  const std::string name = keyName(key);
  std::vector<std::string> forms;
  const bool printable =
      !name.empty() &&
      std::none_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
  if (printable && name.find_first_of(",;\"'") == std::string::npos) forms.push_back(name);
  if (printable && name.find(" ;") == std::string::npos) {
    if (name.find('"') == std::string::npos)
      forms.push_back('"' + name + '"');
    else if (name.find('\'') == std::string::npos)
      forms.push_back('\'' + name + '\'');
  }
  char number[16];
  std::snprintf(number, sizeof number, "0x%X", static_cast<unsigned>(key));
  forms.push_back(number);
  return forms;
}

}  // namespace

// Each key in the first of its forms that reads back as itself after the keys before it: a bare
// name can join those before it into another name ("Clear", "/", "Again" is "Clear / Again"),
// and a name SDL gives two keys (a dead key's "=") reads back as the other.
std::string keysText(const std::vector<int>& keys) {
  std::string text;
  std::vector<int> written, back;
  std::string bad;
  for (const int key : keys) {
    if (key == SDLK_UNKNOWN || std::find(written.begin(), written.end(), key) != written.end())
      continue;
    written.push_back(key);
    for (const std::string& form : keyForms(key)) {
      const std::string t = text.empty() ? form : text + ' ' + form;
      if (parseKeys(t, back, bad) && back == written) {
        text = t;
        break;
      }
    }
  }
  return text;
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
