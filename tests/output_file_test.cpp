// The outputs as the platform opens and cuts them back. Run on Linux and, under Wine, on Windows.
#include "platform/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Cut back through the descriptor (the handle on Windows) while the file is open, then written on
// past the cut, as the outputs never are but a cut that only moved a position would show.
TEST(OutputFile, CutsTheOpenFileBack) {
  const fs::path path = fs::path(::testing::TempDir()) / "output_file_cut.txt";
  std::string why;
  FILE* f = platform::openOutput(path.string(), why);
  ASSERT_TRUE(f) << why;
  std::setvbuf(f, nullptr, _IONBF, 0);
  ASSERT_EQ(std::fwrite("whole\npart", 1, 10, f), 10u);
  EXPECT_TRUE(platform::cutOutput(f, 6));
  EXPECT_EQ(contents(path), "whole\n");
  std::fclose(f);
  EXPECT_EQ(fs::file_size(path), 6u);
  fs::remove(path);
}

}  // namespace
