// File names as the platform compares them: the same new file by two spellings, the names that
// open a device instead of a file, and those that name a stream of a file. Run on Linux and,
// under Wine, on Windows.
#include "platform/file_names.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr bool kWindows = MUNYOPE_WINDOWS;

// A name and what a Windows-only answer gives for it there (nullptr: nothing).
struct OnWindows {
  const char* name;
  const char* there;
};

// What ANSWER gives for each name: the case's own on Windows, nothing elsewhere.
void expectOnWindowsOnly(std::initializer_list<OnWindows> cases,
                         std::optional<std::string> (*answer)(std::string_view)) {
  for (const OnWindows& c : cases) {
    const auto got = answer(c.name);
    if (kWindows && c.there)
      EXPECT_EQ(got.value_or("(none)"), c.there) << c.name;
    else
      EXPECT_FALSE(got) << c.name << " gives " << *got;
  }
}

TEST(FileNames, TwoSpellingsOfOneNameAreOneFileWhereThePlatformFoldsThem) {
  struct Case {
    const char* a;
    const char* b;
    bool onWindows, elsewhere;
  } const cases[] = {
      {"x.replay", "x.replay", true, true},
      {"A.replay", "a.replay", true, false},
      {"x.replay", "x.replay.", true, false},
      {"x.replay ", "x.replay", true, false},
      {"x.replay. . ", "X.REPLAY", true, false},
      {"\xC3\x84.replay", "\xC3\xA4.replay", true, false},  // Ä and ä
      {"\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0.replay", "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0.REPLAY",
       true, false},                                              // ゲーム
      {"caf\xC3\xA9.replay", "CAF\xC3\x89.replay", true, false},  // café and CAFÉ
      {"\xCE\xB1\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", "\xCE\x91\xCE\x98\xCE\x89\xCE\x9D\xCE\x91", true,
       false},  // αθήνα and ΑΘΉΝΑ
      {"\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0", "\xD0\x98\xD0\x93\xD0\xA0\xD0\x90", true,
       false},  // игра, ИГРА
      {"\xE3\x83\xAA\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4.replay",
       "\xE3\x83\xAA\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4.REPLAY. ", true,
       false},                                         // リプレイ.replay
      {"caf\xC3\xA9", "cafe", false, false},           // é is not e
      {"\xE3\x82\xB2", "\xE3\x82\xB1", false, false},  // ゲ is not ケ
      {"\xEF\xBD\x81", "a", false, false},             // ａ (full width) is not a
      {"x.replay", "y.replay", false, false},
      {"x.replay", "x.replay2", false, false},
      {".replay", "replay", false, false},  // only trailing dots go
      {"a b", "ab", false, false},
      {" x", "x", false, false},
      {"..", ".", false, false},
      {"\xFF.replay", "\xFE.replay", false, false},  // not UTF-8: byte for byte
  };
  for (const Case& c : cases) {
    const bool same = kWindows ? c.onWindows : c.elsewhere;
    EXPECT_EQ(platform::sameFileName(c.a, c.b), same) << "'" << c.a << "' '" << c.b << "'";
    EXPECT_EQ(platform::sameFileName(c.b, c.a), same) << "'" << c.b << "' '" << c.a << "'";
  }
}

// The device each opens on Windows; nowhere else has any.
TEST(FileNames, DeviceNamesWithAnyExtensionOpenTheDeviceOnWindows) {
  expectOnWindowsOnly(
      {
          {"aux.replay", "AUX"},
          {"CON", "CON"},
          {"con.tar.gz", "CON"},
          {"Prn .txt", "PRN"},
          {"AUX.", "AUX"},
          {"com1.replay", "COM1"},
          {"LPT9", "LPT9"},
          {"com\xC2\xB9.txt", "COM\xC2\xB9"},  // COM¹
          {"conout$", "CONOUT$"},
          {"nul", nullptr},  // the null device is writing nowhere, as asked
          {"NUL.replay", nullptr},
          {"COM10", nullptr},
          {"comx", nullptr},
          {"auxiliary.replay", nullptr},
          {"x.aux", nullptr},
          {"con-log.txt", nullptr},
          {"", nullptr},
          // After a colon comes a stream's name or nothing: the device all the same.
          {"COM1:", "COM1"},
          {"aux:x", "AUX"},
          {"aux:", "AUX"},
          {"CON:", "CON"},
          {"lpt2 :x.txt", "LPT2"},
          {"COM\xC2\xB2", "COM\xC2\xB2"},   // COM²
          {"com\xC2\xB3:", "COM\xC2\xB3"},  // COM³
          {"NUL:", nullptr},
          {"x:aux", nullptr},
          {"caf\xC3\xA9:con", nullptr},
      },
      platform::deviceName);
}

// On NTFS a colon past the drive names a stream of the file before it: "game.replay::$DATA" is
// the file game.replay itself, which no clash check by its name would see. Elsewhere a colon is
// part of a name.
TEST(FileNames, AColonPastTheDriveNamesAStreamOfAFileOnWindows) {
  expectOnWindowsOnly(
      {
          {"game.replay::$DATA", "game.replay"},
          {"game.replay:x", "game.replay"},
          {"C:\\runs\\game.replay:x:$DATA", "C:\\runs\\game.replay"},
          {"c:game.replay:", "c:game.replay"},
          {"\\\\?\\C:\\runs\\a.replay::$DATA", "\\\\?\\C:\\runs\\a.replay"},
          {"runs/a:b/c.replay", "runs/a"},
          {"C:\\runs\\game.replay", nullptr},
          {"C:game.replay", nullptr},
          {"\\\\?\\D:\\game.replay", nullptr},
          {"//server/share/game.replay", nullptr},
          {"game.replay", nullptr},
          {"", nullptr},
      },
      platform::streamOf);
}

}  // namespace
