// MUNYOPE_PRESENT's names for the presenters: each chooses its row, the old name for X's shared
// memory still does, and any other name is refused in one printable line.
#include <gtest/gtest.h>

#include "platform/presenter.h"

using namespace platform;

TEST(PresenterChoice, ANameChoosesItsRowAndAnyOtherIsRefusedInOneLine) {
  const struct {
    const char* name;
    const char* row;  // null: refused
  } cases[] = {
      {"vsync", "vsync"},
      {"x-shared-memory", "x-shared-memory"},
      {"surface", "x-shared-memory"},
      {"sdl-surface", "sdl-surface"},
      {"", nullptr},
      {"VSYNC", nullptr},
      {"surface ", nullptr},
  };
  for (const auto& c : cases) {
    std::string error;
    const PresenterWay* way = presenterNamed(c.name, error);
    if (!c.row) {
      EXPECT_EQ(way, nullptr) << c.name;
      EXPECT_EQ(error, "MUNYOPE_PRESENT=" + std::string(c.name) +
                           " is none of vsync, x-shared-memory, sdl-surface");
      continue;
    }
    ASSERT_NE(way, nullptr) << c.name << ": " << error;
    EXPECT_EQ(way->name, c.row);
    EXPECT_NE(way->open, nullptr);
  }
  std::string error;
  EXPECT_EQ(presenterNamed("x\x1b[2J", error), nullptr);
  EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
}
