// The settings file: read line by line with every problem named where it is and nothing lost,
// written whole or not at all, and kept by a window run as the player changed it, never with
// the command line's values, never over a line it did not understand.
#include <SDL.h>
#include <gtest/gtest.h>

#if !MUNYOPE_WINDOWS
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "app/kept_settings.h"
#include "common/file_path.h"
#include "common/printable.h"
#include "file_text.h"
#include "platform/settings_place.h"
#include "scratch_folder.h"
#include "settings/settings_file.h"

namespace fs = std::filesystem;
using namespace settings;
using testing_support::put;
using testing_support::slurp;

namespace {

#if MUNYOPE_WINDOWS
void letWaitingReaderGo(const std::string&) {}
#else
// A reader waiting on the named pipe NAME for a writer gets one, and the pipe's end at once.
void letWaitingReaderGo(const std::string& name) {
  const int fd = open(name.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd >= 0) close(fd);
}
#endif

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
  using namespace std::string_view_literals;
  const std::string longLine = "fire = Z Space" + std::string(200, ' ');
  struct Case {
    std::string text;
    std::vector<std::string> said;  // after "FILE:"
  } const cases[] = {
      {"[window]\nfulscreen = yes\n", {"2: unknown setting 'fulscreen' in [window]"}},
      {"[window]\nscale = 9\n", {"2: scale takes a whole number 1..8, or fit"}},
      {"[window]\nfullscreen = maybe\n", {"2: fullscreen takes yes or no"}},
      {"[window]\nplace = 10\n", {"2: place takes two whole numbers, x y"}},
      {"[sound]\nvolume = 3\n", {"2: unknown setting 'volume' in [sound]"}},
      {"[keys]\njump = Space\n", {"2: unknown setting 'jump' in [keys]"}},
      {"[keys]\nleft = Left Lfet\n", {"2: 'Lfet' names no key (SDL's names: Left, A, Space...)"}},
      {"[keys]\nfire = Z F11\n", {"2: F11 is the window's own key"}},
      {"[keys]\nfire = P\n", {"2: P is the window's own key"}},
      {"[keys]\nleft = Space\nfire = Space\n", {"3: Space is left's key already"}},
      {"[pad]\nfire = Q\n", {"2: 'Q' names no pad button (A, B, X, Y, Start...)"}},
      {"[pad]\nfire = DPUp\n", {"2: 'DPUp' names no pad button (A, B, X, Y, Start...)"}},
      {"[window]\nscale = 3\nwhatever\n", {"3: not a [section] nor a setting = value"}},
      {"[window\n", {"1: not a [section] nor a setting = value"}},
      {"[keys]\n# a long one\n" + longLine + "X\n", {"3: the line is too long"}},
      // Every line that is not a setting, not just the first.
      {"whatever\n[window\n",
       {"1: not a [section] nor a setting = value", "2: not a [section] nor a setting = value"}},
      // The lines after a long one keep their numbers, whatever the long one's end holds.
      {"[keys]\n" + longLine + "left = A\nbogus\n",
       {"2: the line is too long", "3: not a [section] nor a setting = value"}},
      // A NUL byte is no end of the line: the line is named for it, the next one read.
      {std::string("[window]\nscale = 3\0 = 4\nwhatever\n"sv),
       {"2: the line holds a NUL byte", "3: not a [section] nor a setting = value"}},
      // What the file holds reaches the terminal printable: no escape sequence, no bell.
      {"[window]\nfull\x1b[2Jscreen\a = yes\n",
       {"2: unknown setting 'full?[2Jscreen?' in [window]"}},
  };
  testing_support::ScratchFolder dir;
  const std::string file = dir / "settings.ini";
  for (const Case& c : cases) {
    SCOPED_TRACE(common::printable(c.text));
    put(file, c.text + "[window]\nfullscreen = yes\n");
    const ReadSettings read = readSettings(file);
    EXPECT_FALSE(read.understood);
    std::vector<std::string> want;
    for (const std::string& said : c.said) want.push_back(file + ":" + said);
    EXPECT_EQ(read.problems, want);
    Settings settings = defaults();
    settings.fullscreen = true;  // the good line after the bad still counts
    if (c.text.starts_with("[keys]\nleft = Space\n")) settings.keys[kLeft] = {SDLK_SPACE};
    if (c.text.find("scale = 3\n") != std::string::npos) settings.scale = 3;
    EXPECT_TRUE(read.settings == settings);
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

// Only a regular file of a settings file's size is read. Anything else by that name (a folder, a
// named pipe, a device, a file far too large to be one) is said in one line, never waited on
// nor read without end, and the game starts with the defaults.
TEST(Settings, OnlyARegularFileIsRead) {
  testing_support::ScratchFolder dir;
  struct Case {
    std::string name;
    const char* said;
  };
  std::vector<Case> cases = {
      {dir / "folder", "is a folder, not a file"},
      {dir / "large.ini", "is larger than a settings file can be (256 KiB)"}};
  fs::create_directory(common::pathOf(dir / "folder"));
  std::string large = "[window]\nscale = 3\n";
  while (large.size() <= 256 * 1024) large += "# " + std::string(98, '-') + "\n";
  put(dir / "large.ini", large);
#if MUNYOPE_WINDOWS
  cases.push_back({"NUL", "is a device, not a file"});
  cases.push_back({"CON", "is a device, not a file"});
#else
  cases.push_back({dir / "fifo", "is a named pipe, not a file"});
  cases.push_back({dir / "null-link", "is a device, not a file"});
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", common::pathOf(dir / "null-link"));
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A reader that waits for a writer is let go, and fails, rather than hanging the tests.
    auto reading = std::async(std::launch::async, [&] { return readSettings(c.name); });
    if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      ADD_FAILURE() << "the reader waited";
      letWaitingReaderGo(c.name);
    }
    const ReadSettings read = reading.get();
    EXPECT_TRUE(read.found);
    EXPECT_FALSE(read.understood);
    EXPECT_EQ(read.problems,
              std::vector<std::string>{c.name + ": " + c.said +
                                       ": the game starts with the default settings"});
    EXPECT_TRUE(read.settings == defaults());
  }
}

#if !MUNYOPE_WINDOWS
// Written through a link to its target (a settings file kept among the player's dotfiles), with
// the old file's mode and owner; never over what is not a regular file: a named pipe, a folder, a
// device (as root, a link to /dev/null would otherwise have the system's replaced). Each refusal
// says what is there, and nothing is left beside it.
TEST(Settings, WritingGoesThroughLinksKeepsTheModeAndReplacesOnlyARegularFile) {
  testing_support::ScratchFolder dir;
  Settings s = defaults();
  s.scale = 5;
  std::string error;
  // A file kept private stays so; as root, the player's file stays the player's.
  put(dir / "private.ini", "[window]\nscale = 2\n");
  ASSERT_EQ(chmod((dir / "private.ini").c_str(), 0600), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown((dir / "private.ini").c_str(), 4321, 4321), 0);
  }
  ASSERT_TRUE(writeSettings(dir / "private.ini", s, error)) << error;
  struct stat st {};
  ASSERT_EQ(stat((dir / "private.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  if (root) {
    EXPECT_EQ(st.st_uid, 4321u);
  }
  EXPECT_EQ(readSettings(dir / "private.ini").settings.scale, 5);

  // Two links, the first one relative to its own folder: the file is written beside the last.
  fs::create_directory(common::pathOf(dir / "dotfiles"));
  fs::create_directory(common::pathOf(dir / "munyope"));
  put(dir / "dotfiles/munyope.ini", "[window]\nscale = 2\n");
  fs::create_symlink("../dotfiles/middle.ini", common::pathOf(dir / "munyope/settings.ini"));
  fs::create_symlink(common::pathOf(dir / "dotfiles/munyope.ini"),
                     common::pathOf(dir / "dotfiles/middle.ini"));
  ASSERT_TRUE(writeSettings(dir / "munyope/settings.ini", s, error)) << error;
  EXPECT_TRUE(fs::is_symlink(common::pathOf(dir / "munyope/settings.ini")));
  EXPECT_TRUE(fs::is_symlink(common::pathOf(dir / "dotfiles/middle.ini")));
  EXPECT_EQ(readSettings(dir / "dotfiles/munyope.ini").settings.scale, 5);
  EXPECT_EQ(std::distance(fs::directory_iterator(common::pathOf(dir / "dotfiles")),
                          fs::directory_iterator()),
            2);

  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(common::pathOf(dir / "folder"));
  fs::create_symlink("/dev/null", common::pathOf(dir / "null-link"));
  const struct {
    std::string name;
    const char* said;
  } refused[] = {{dir / "fifo", "it is a named pipe, not a file"},
                 {dir / "folder", "it is a folder, not a file"},
                 {dir / "null-link", "it is a device, not a file"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(writeSettings(c.name, s, error));
    EXPECT_EQ(error, c.said);
  }
  EXPECT_EQ(fs::status(common::pathOf(dir / "fifo")).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(common::pathOf(dir / "null-link")));
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
  EXPECT_EQ(
      std::distance(fs::directory_iterator(common::pathOf(dir / "")), fs::directory_iterator()), 6);
}
#else
TEST(Settings, WritingNeverReplacesADevice) {
  std::string error;
  for (const char* device : {"NUL", "CON"}) {
    SCOPED_TRACE(device);
    EXPECT_FALSE(writeSettings(device, defaults(), error));
    EXPECT_EQ(error, "it is a device, not a file");
  }
}
#endif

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

// A file with a line the game did not understand is never written over, nor one that could not
// be read: the change holds for this start, and one line says so; a folder that cannot be
// written is said once.
TEST(Settings, AFileNotUnderstoodOrNotWritableIsSaidOnceAndLeftAlone) {
  testing_support::ScratchFolder dir;
  app::Options o;
  const std::string mine = "[window]\nfullscreen = no\nvolume = 11\n";
  put(dir / "settings.ini", mine);
  put(dir / "a-file", "x");
  fs::create_directory(common::pathOf(dir / "folder"));
  const struct {
    std::string file;
    const char* says;
  } cases[] = {{dir / "settings.ini", "holds a line this game does not understand"},
               {dir / "a-file/settings.ini", "cannot make the folder"},
               {dir / "folder", "could not be read"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    o.settings = c.file;
    testing::internal::CaptureStderr();
    app::KeptSettings kept(o);
    Settings now = kept.start();
    now.fullscreen = true;
    kept.keep(now);
    now.fullscreen = false;
    kept.keep(now);
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string last = said.substr(said.rfind('\n', said.size() - 2) + 1);
    EXPECT_NE(last.find(c.file), std::string::npos) << said;
    EXPECT_NE(last.find(c.says), std::string::npos) << said;
    EXPECT_EQ(said.find(last), said.rfind(last)) << "said twice: " << said;
  }
  EXPECT_EQ(slurp(dir / "settings.ini"), mine);
  EXPECT_TRUE(fs::is_directory(common::pathOf(dir / "folder")));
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
