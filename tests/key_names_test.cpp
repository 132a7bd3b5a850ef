// Keys as the settings file names them: every key the keys screen takes is written so that it
// reads back as itself, however awkward its name is for an ini file (a comma, a semicolon, a
// quote, a name of two words, a name SDL gives two keys).
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "file_text.h"
#include "scratch_folder.h"
#include "settings/settings_file.h"

using namespace settings;
using testing_support::put;
using testing_support::slurp;

namespace {

// Every key SDL can hand the keys screen: each scancode's key on a US layout, each scancode as
// the key of a layout that gives it no character (a dead key, a layout's own), every printable
// ASCII character (what other layouts' keys give) and some beyond ASCII.
std::set<int> everyKey() {
  std::set<int> keys;
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    keys.insert(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc)));
    keys.insert(SDL_SCANCODE_TO_KEYCODE(sc));
  }
  for (int c = 0x21; c < 0x7F; ++c) keys.insert(c);
  for (const int c : {0xE4, 0xE9, 0xDF, 0xF1, 0xBF, 0x444, 0x20AC, 0x3042}) keys.insert(c);
  keys.erase(SDLK_UNKNOWN);
  return keys;
}

std::vector<int> readBack(const std::string& file, const std::string& text, int action) {
  put(file, text);
  const ReadSettings read = readSettings(file);
  EXPECT_TRUE(read.understood) << text << (read.problems.empty() ? "" : read.problems.front());
  return read.settings.keys[static_cast<size_t>(action)];
}

TEST(KeyNames, EveryKeyTheKeysScreenTakesIsWrittenSoThatItReadsBackAsItself) {
  const testing_support::ScratchFolder dir;
  const std::string file = dir / "settings.ini";
  Settings none = defaults();
  for (auto& keys : none.keys) keys.clear();
  int tried = 0;
  for (const int key : everyKey()) {
    if (!whyNot(none, kFire, key).empty()) continue;  // the window's own: the screen refuses it
    ++tried;
    // Alone, and between two others, where a separator or a comment's start would show.
    const int before = key == SDLK_a ? SDLK_b : SDLK_a;
    const int after = key == SDLK_SPACE ? SDLK_RETURN : SDLK_SPACE;
    for (const std::vector<int>& keys : {std::vector<int>{key}, {before, key, after}}) {
      Settings s = none;
      s.keys[kFire] = keys;
      const std::string text = settingsText(s);
      EXPECT_EQ(readBack(file, text, kFire), keys)
          << "0x" << std::hex << key << " '" << keyName(key) << "' written as\n"
          << text;
    }
  }
  EXPECT_GT(tried, 400);
  // Names whose words are names: written apart they must not read back as the one.
  for (const std::vector<int>& keys :
       {std::vector<int>{SDLK_CLEAR, SDLK_SLASH, SDLK_AGAIN}, {SDLK_LSHIFT, SDLK_KP_4, SDLK_4}}) {
    Settings s = none;
    s.keys[kFire] = keys;
    EXPECT_EQ(readBack(file, settingsText(s), kFire), keys) << settingsText(s);
  }
}

// What a player writes by hand: SDL's names, the awkward ones bare where the file allows it,
// quoted where it does not, and a key by its number.
TEST(KeyNames, NamesWrittenByHandReadAsTheKeysTheyName) {
  const testing_support::ScratchFolder dir;
  const std::string file = dir / "settings.ini";
  struct Case {
    const char* value;
    std::vector<int> keys;
  } const cases[] = {
      {"Z Space", {SDLK_z, SDLK_SPACE}},
      {"Left Shift, Keypad 4", {SDLK_LSHIFT, SDLK_KP_4}},
      {"# = [ ]", {SDLK_HASH, SDLK_EQUALS, SDLK_LEFTBRACKET, SDLK_RIGHTBRACKET}},
      {"Z \",\" \";\"", {SDLK_z, SDLK_COMMA, SDLK_SEMICOLON}},
      {"\"Keypad ,\" \"Left Shift\" Keypad =", {SDLK_KP_COMMA, SDLK_LSHIFT, SDLK_KP_EQUALS}},
      {"'\"' \"'\"", {SDLK_QUOTEDBL, SDLK_QUOTE}},
      {"' Z", {SDLK_QUOTE, SDLK_z}},  // a quote never closed is the key itself
      {"\"Clear\" / Again", {SDLK_CLEAR, SDLK_SLASH, SDLK_AGAIN}},
      {"0x4000002E z", {SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_EQUALS), SDLK_z}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(readBack(file, std::string("[keys]\nfire = ") + c.value + "\n", kFire), c.keys)
        << c.value;
  for (const char* wrong : {"\"\"", "\"Left Shiftt\"", "0x", "0xZZ", "0x80000000"}) {
    put(file, std::string("[keys]\nfire = ") + wrong + "\n");
    const ReadSettings read = readSettings(file);
    EXPECT_FALSE(read.understood) << wrong;
    EXPECT_TRUE(read.settings.keys[kFire] == defaults().keys[kFire]) << wrong;
  }
}

// The page's keys panel groups a file's bare words into keys as the program does, by SDL's names
// of more than one word: its list of them is SDL's.
TEST(KeyNames, ThePagesNamesOfWordsAreSDLs) {
  const std::string js = slurp(std::string(MUNYOPE_SOURCE_DIR) + "/web/page/settings.js");
  const size_t from = js.find("const namesOfWords = new Set([");
  ASSERT_NE(from, std::string::npos);
  std::set<std::string> page, sdl;
  for (size_t k = js.find('\'', from); k < js.find(']', from); k = js.find('\'', k + 1)) {
    const size_t end = js.find('\'', k + 1);
    page.insert(js.substr(k + 1, end - k - 1));
    k = end;
  }
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
    if (const std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
        name.find(' ') != std::string::npos)
      sdl.insert(name);
  EXPECT_EQ(page, sdl);
}

}  // namespace
