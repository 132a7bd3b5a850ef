// A font that will not open is named with the real reason, and with advice only where it fits:
// the files beside the program on Windows come again with the download; a font the system has
// found is nothing to install. Run on Linux and, under Wine, on Windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/font_lookup.h"

namespace {

namespace fs = std::filesystem;

constexpr bool kWindows = MUNYOPE_WINDOWS;

TEST(FontFailure, NamesTheFileThatFailedAndWhy) {
  const fs::path dir = fs::path(::testing::TempDir()) / "font-failure";
  fs::create_directories(dir);
  std::ofstream(dir / "empty.ttf", std::ios::binary).flush();
  std::ofstream(dir / "text.ttf", std::ios::binary) << "munyope-replay 1\nseed 1\n";
  const std::string unpack = "; it ships beside the program: unpack the whole download again";
  struct Case {
    const char* file;
    std::string onLinux, onWindows;
  } const cases[] = {
      {"missing.ttf", ": No such file or directory", ": it is missing" + unpack},
      {"empty.ttf", ": the file is empty", ": the file is empty" + unpack},
      {"text.ttf", ": it is not a font", ": it is not a font" + unpack},
  };
  for (const Case& c : cases) {
    draw::FontFiles files;
    std::string error;
    ASSERT_TRUE(platform::findFonts(files, error)) << error;
    // The first face opens; the second is the one that fails.
    files.window = (dir / c.file).string();
    EXPECT_FALSE(draw::Text::open(files, platform::fontFailure, error)) << c.file;
    EXPECT_EQ(error, "cannot open the font " + files.window + (kWindows ? c.onWindows : c.onLinux));
  }
  fs::remove_all(dir);
}

}  // namespace
