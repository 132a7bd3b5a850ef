// File names as UTF-8 text, made into paths and opened in one place: names in any script, in
// folders and files, reach the disk as the characters they are. Run on Linux and, under Wine,
// on Windows, where a name made any other way goes through the ANSI code page.
#include "common/file_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/outputs.h"

namespace fs = std::filesystem;

namespace {

constexpr bool kWindows = MUNYOPE_WINDOWS;

// Japanese, accented Latin, Greek, Cyrillic, and a character past the first 65,536 (a chick).
const char* const kNames[] = {
    "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0",                              // ゲーム
    "\xE3\x83\xAA\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4.replay",           // リプレイ.replay
    "caf\xC3\xA9.replay",                                                // café.replay
    "\xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9",  // Παιχνίδι
    "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0.jsonl",                            // Игра.jsonl
    "\xF0\x9F\x90\xA4 frames",                                           // 🐤 frames
};

class FilePath : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) /
          ("file-path-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    text = common::textOf(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  void make(const std::string& name, const char* bytes = "munyope") {
    FILE* f = common::openFile(name, "wb");
    ASSERT_NE(f, nullptr) << name;
    std::fputs(bytes, f);
    std::fclose(f);
  }

  fs::path dir;
  std::string text;  // the folder as UTF-8
};

TEST(Utf8AndUtf16, EachWayAndBackAndWhatIsNotWellFormed) {
  for (const char* name : kNames) EXPECT_EQ(common::utf8Of(common::utf16Of(name)), name);
  EXPECT_EQ(common::utf16Of("caf\xC3\xA9"), u"caf\u00E9");
  EXPECT_EQ(common::utf16Of("\xE3\x82\xB2"), u"\u30B2");
  EXPECT_EQ(common::utf16Of("\xF0\x9F\x90\xA4"), u"\U0001F424");  // a surrogate pair
  struct Bad {
    const char* utf8;
    std::u16string utf16;
  } const bad[] = {
      {"a\xFF"
       "b",
       u"a\uFFFDb"},                                      // a Latin-1 byte
      {"\xE3\x82", u"\uFFFD\uFFFD"},                      // cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // an overlong '/'
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // a surrogate in UTF-8
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  for (const Bad& b : bad) EXPECT_EQ(common::utf16Of(b.utf8), b.utf16) << b.utf8;
  EXPECT_EQ(common::utf8Of(u"x\xD800y"), "x\xEF\xBF\xBDy");  // a lone surrogate
  EXPECT_EQ(common::utf8Of(u"\xDC00"), "\xEF\xBF\xBD");
}

// A folder and a file made from UTF-8 names are found on the disk under those very names, read
// back by them, and a path's text is the name it was made from.
TEST_F(FilePath, NamesInAnyScriptReachTheDiskAsTheirCharacters) {
  const std::string folder = text + "/" + kNames[0];
  ASSERT_TRUE(fs::create_directory(common::pathOf(folder)));
  for (const char* name : kNames) {
    const std::string file = folder + "/" + name;
    make(file, name);
    EXPECT_EQ(common::textOf(common::pathOf(file)), file);
    EXPECT_EQ(common::textOf(common::pathOf(file).filename()), name);
    EXPECT_TRUE(fs::is_regular_file(common::pathOf(file))) << name;
    FILE* f = common::openFile(file, "rb");
    ASSERT_NE(f, nullptr) << name;
    char back[64] = {};
    EXPECT_EQ(std::fread(back, 1, sizeof back - 1, f), std::string(name).size());
    std::fclose(f);
    EXPECT_STREQ(back, name);
  }
  // What the system lists: the folder under its name, and in it every file under its own.
  std::vector<std::string> listed;
  for (const auto& e : fs::directory_iterator(dir))
    listed.push_back(common::textOf(e.path().filename()));
  EXPECT_EQ(listed, std::vector<std::string>{kNames[0]});
  listed.clear();
  for (const auto& e : fs::directory_iterator(common::pathOf(folder)))
    listed.push_back(common::textOf(e.path().filename()));
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> want(std::begin(kNames), std::end(kNames));
  std::sort(want.begin(), want.end());
  EXPECT_EQ(listed, want);
  EXPECT_EQ(common::openFile(folder + "/missing.replay", "rb"), nullptr);
}

// An output named as the replay in other letters, or as another output, is one file where the
// platform folds names: café.replay and CAFÉ.replay on Windows, two files on Linux.
TEST_F(FilePath, AnOutputThatIsTheReplayByAnotherSpellingIsRefusedWhereNamesFold) {
  const std::string folder = text + "/" + kNames[0];
  ASSERT_TRUE(fs::create_directory(common::pathOf(folder)));
  make(folder + "/caf\xC3\xA9.replay");
  make(folder + "/\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0.replay");  // игра.replay
  struct Case {
    const char* replay;
    const char* trace;
    const char* record;
    const char* says;  // on Windows; nothing on Linux
  } const cases[] = {
      {"caf\xC3\xA9.replay", "CAF\xC3\x89.replay", "", "is the replay file"},  // CAFÉ
      {"\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0.replay", "\xD0\x98\xD0\x93\xD0\xA0\xD0\x90.REPLAY", "",
       "is the replay file"},                                         // ИГРА.REPLAY
      {"", "\xCE\xB1.jsonl", "\xCE\x91.jsonl", "are the same file"},  // α and Α, neither made yet
      {"", "\xE3\x82\xB2.jsonl", "\xE3\x82\xB1.jsonl", nullptr},      // ゲ and ケ stay two
  };
  for (const Case& c : cases) {
    app::Options o;
    if (*c.replay) o.replay = folder + "/" + c.replay;
    o.outputs["--trace"] = folder + "/" + c.trace;
    if (*c.record) o.outputs["--record"] = folder + "/" + c.record;
    const auto clash = app::outputClash(o);
    if (kWindows && c.says) {
      ASSERT_TRUE(clash) << c.trace;
      EXPECT_NE(clash->find(c.says), std::string::npos) << *clash;
      EXPECT_NE(clash->find(o.output("--trace")), std::string::npos)
          << "the name as given: " << *clash;
    } else {
      EXPECT_FALSE(clash) << *clash;
    }
  }
}

}  // namespace
