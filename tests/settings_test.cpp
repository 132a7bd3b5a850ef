// The settings file: read line by line with every problem named where it is and nothing lost,
// written whole or not at all, and kept by a window run as the player changed it, never with
// the command line's values, never over a line it did not understand.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/kept_settings.h"
#include "common/file_path.h"
#include "file_text.h"
#include "platform/settings_place.h"
#include "scratch_folder.h"
#include "settings/settings_file.h"

namespace fs = std::filesystem;
using namespace settings;
using testing_support::put;
using testing_support::slurp;

namespace {

TEST(Settings, ThePlayersOwnFileIsReadAsWritten) {
  testing_support::ScratchFolder dir;
  const std::string file = dir / "settings.ini";
  put(file,
      "; a comment\n[window]\nfullscreen = no\nscale = 2\n[keys]\nleft = Left A\nup = Up W\n"
      "right = Right D\ndown = Down S\nfire = Z Space\n[pad]\nfire = A\n");
  const ReadSettings read = readSettings(file);
  EXPECT_TRUE(read.found);
  EXPECT_TRUE(read.understood);
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  Settings want = defaults();
  want.scale = 2;
  want.keys = {{{SDLK_LEFT, SDLK_a},
                {SDLK_UP, SDLK_w},
                {SDLK_RIGHT, SDLK_d},
                {SDLK_DOWN, SDLK_s},
                {SDLK_z, SDLK_SPACE}}};
  EXPECT_TRUE(read.settings == want);

  // What is written reads back the same: every setting, names of two words, places anywhere.
  want.fullscreen = true;
  want.place = Place{-40, 1200};
  want.focusPauses = false;
  want.keys[kDown] = {SDLK_LSHIFT, SDLK_KP_4};
  want.padFire = {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_LEFTSHOULDER};
  std::string error;
  ASSERT_TRUE(writeSettings(file, want, error)) << error;
  const ReadSettings again = readSettings(file);
  EXPECT_TRUE(again.understood) << again.problems.front();
  EXPECT_TRUE(again.settings == want) << slurp(file);
  EXPECT_NE(slurp(file).find("down = Left Shift Keypad 4\n"), std::string::npos) << slurp(file);

  EXPECT_FALSE(readSettings(dir / "missing.ini").found);
  EXPECT_TRUE(readSettings(dir / "missing.ini").settings == defaults());
}

// Each wrong line is named with its file and line, that setting keeps what it had, the rest of
// the file still counts, and the file is marked as holding something not understood.
TEST(Settings, EveryWrongLineIsNamedAndItsSettingKeepsItsDefault) {
  struct Case {
    const char* text;
    const char* said;  // after "FILE:"
  } const cases[] = {
      {"[window]\nfulscreen = yes\n", "2: unknown setting 'fulscreen' in [window]"},
      {"[window]\nscale = 9\n", "2: scale takes a whole number 1..8, or fit"},
      {"[window]\nfullscreen = maybe\n", "2: fullscreen takes yes or no"},
      {"[window]\nplace = 10\n", "2: place takes two whole numbers, x y"},
      {"[sound]\nvolume = 3\n", "2: unknown setting 'volume' in [sound]"},
      {"[keys]\njump = Space\n", "2: unknown setting 'jump' in [keys]"},
      {"[keys]\nleft = Left Lfet\n", "2: 'Lfet' names no key (SDL's names: Left, A, Space...)"},
      {"[keys]\nfire = Z F11\n", "2: F11 is the window's own key"},
      {"[keys]\nfire = P\n", "2: P is the window's own key"},
      {"[keys]\nleft = Space\nfire = Space\n", "3: Space is left's key already"},
      {"[pad]\nfire = Q\n", "2: 'Q' names no pad button (A, B, X, Y, Start...)"},
      {"[pad]\nfire = DPUp\n", "2: 'DPUp' names no pad button (A, B, X, Y, Start...)"},
      {"[window]\nscale = 3\nwhatever\n", "3: not a [section] nor a setting = value"},
      {"[window\n", "1: not a [section] nor a setting = value"},
      {"[keys]\n# a long one\nfire = Z Space"
       "                                                  "
       "                                                                                      "
       "                                                                              X\n",
       "3: the line is too long"},
  };
  testing_support::ScratchFolder dir;
  const std::string file = dir / "settings.ini";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    put(file, std::string(c.text) + "[window]\nfullscreen = yes\n");
    const ReadSettings read = readSettings(file);
    EXPECT_FALSE(read.understood);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0], file + ":" + c.said);
    Settings want = defaults();
    want.fullscreen = true;  // the good line after the bad still counts
    if (std::string(c.text).starts_with("[keys]\nleft = Space\n")) want.keys[kLeft] = {SDLK_SPACE};
    if (std::string(c.text).find("scale = 3") != std::string::npos) want.scale = 3;
    EXPECT_TRUE(read.settings == want);
  }
}

// A key one action has only by default goes to the action whose line chose it.
TEST(Settings, ADefaultKeyGoesToTheActionThatChoseIt) {
  testing_support::ScratchFolder dir;
  put(dir / "settings.ini", "[keys]\nfire = Up Z\nup = W\n");
  const ReadSettings read = readSettings(dir / "settings.ini");
  EXPECT_TRUE(read.understood);
  EXPECT_EQ(read.settings.keys[kFire], (std::vector<int>{SDLK_UP, SDLK_z}));
  EXPECT_EQ(read.settings.keys[kUp], (std::vector<int>{SDLK_w}));
}

// Written through a new file renamed over the old: no half file and nothing left beside it; a
// folder made where there was none, in any script; a folder that cannot be made said as such.
TEST(Settings, TheFileIsWrittenWholeOrNotAtAll) {
  testing_support::ScratchFolder dir;
  // 設定/ゲーム/settings.ini, joined as text: a path made from a std::string reads it in
  // Windows' ANSI code page.
  const std::string file =
      dir / "" + "\xE8\xA8\xAD\xE5\xAE\x9A/\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0/settings.ini";
  std::string error;
  Settings s = defaults();
  s.scale = 4;
  ASSERT_TRUE(writeSettings(file, s, error)) << error;
  s.scale = 5;
  ASSERT_TRUE(writeSettings(file, s, error)) << error;
  EXPECT_EQ(readSettings(file).settings.scale, 5);
  const fs::path folder = common::pathOf(file).parent_path();
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

  put(dir / "a-file", "x");
  EXPECT_FALSE(writeSettings(dir / "a-file/munyope/settings.ini", s, error));
  EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

// A window run: the file's settings with the command line's over them for this start; what the
// game changed is written, the command line's values are not.
TEST(Settings, TheGameKeepsWhatThePlayerChangedAndNotTheCommandLine) {
  testing_support::ScratchFolder dir;
  app::Options o;
  o.settings = dir / "settings.ini";
  put(o.settings, "[window]\nscale = 2\n");
  o.scale = 3;
  {
    app::KeptSettings kept(o);
    EXPECT_EQ(kept.start().scale, 3);
    Settings now = kept.start();
    kept.keep(now);  // nothing changed: nothing written
    EXPECT_EQ(slurp(o.settings), "[window]\nscale = 2\n");
    now.fullscreen = true;  // F11
    now.keys[kFire].push_back(SDLK_SPACE);
    kept.keep(now);
  }
  const ReadSettings read = readSettings(o.settings);
  EXPECT_EQ(read.settings.scale, 2);
  EXPECT_TRUE(read.settings.fullscreen);
  EXPECT_EQ(read.settings.keys[kFire], (std::vector<int>{SDLK_z, SDLK_SPACE}));

  // Two games at once: the last to close wins, and its file is whole.
  {
    app::KeptSettings first(o), second(o);
    Settings a = first.start(), b = second.start();
    a.focusPauses = false;
    b.keys[kUp].push_back(SDLK_w);
    first.keep(a);
    second.keep(b);
  }
  const ReadSettings both = readSettings(o.settings);
  EXPECT_TRUE(both.understood);
  EXPECT_TRUE(both.settings.focusPauses);
  EXPECT_EQ(both.settings.keys[kUp], (std::vector<int>{SDLK_UP, SDLK_w}));
  EXPECT_TRUE(both.settings.fullscreen);

  // A file that is missing stays missing while nothing changes.
  o.settings = dir / "none.ini";
  app::KeptSettings(o).keep(defaults());
  EXPECT_FALSE(fs::exists(common::pathOf(o.settings)));
}

// A file with a line the game did not understand is never written over: the change holds for
// this start, and one line says so; a folder that cannot be written is said once.
TEST(Settings, AFileNotUnderstoodOrNotWritableIsSaidOnceAndLeftAlone) {
  testing_support::ScratchFolder dir;
  app::Options o;
  o.settings = dir / "settings.ini";
  const std::string mine = "[window]\nfullscreen = no\nvolume = 11\n";
  put(o.settings, mine);
  put(dir / "a-file", "x");
  for (const std::string& file : {o.settings, dir / "a-file/settings.ini"}) {
    SCOPED_TRACE(file);
    o.settings = file;
    testing::internal::CaptureStderr();
    app::KeptSettings kept(o);
    Settings now = kept.start();
    now.fullscreen = true;
    kept.keep(now);
    now.fullscreen = false;
    kept.keep(now);
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string last = said.substr(said.rfind('\n', said.size() - 2) + 1);
    EXPECT_NE(last.find(file), std::string::npos) << said;
    EXPECT_EQ(said.find(last), said.rfind(last)) << "said twice: " << said;
  }
  EXPECT_EQ(slurp(dir / "settings.ini"), mine);
}

#if !MUNYOPE_WINDOWS
// XDG_CONFIG_HOME when it is an absolute path, else ~/.config; a home in Japanese too.
TEST(Settings, LinuxKeepsThemWhereTheXdgDirectoriesSay) {
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string keptHome = home ? home : "", keptConfig = config ? config : "";
  std::string why;
  setenv("HOME", "/home/\xE5\xB1\xB1\xE7\x94\xB0", 1);  // 山田
  setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  EXPECT_EQ(platform::settingsFile(why),
            "/home/\xE5\xB1\xB1\xE7\x94\xB0/.config/munyope/settings.ini");
  setenv("XDG_CONFIG_HOME", "/xdg/\xE8\xA8\xAD\xE5\xAE\x9A", 1);
  EXPECT_EQ(platform::settingsFile(why), "/xdg/\xE8\xA8\xAD\xE5\xAE\x9A/munyope/settings.ini");
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  EXPECT_FALSE(platform::settingsFile(why));
  EXPECT_FALSE(why.empty());
  home ? setenv("HOME", keptHome.c_str(), 1) : unsetenv("HOME");
  if (config) setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
}
#endif

}  // namespace
