// A fresh folder of the test's own under the system's temporary folder, gone with everything in
// it when the test ends, however it ends. Other builds run the same tests at once on the same
// machine: the folder is made new (never one already there), so no two runs share it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace testing_support {

class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("munyope-") + (test ? test->name() : "test") + "-";
    std::replace(name.begin(), name.end(), '/', '-');  // a parameterised test's "Name/0"
    std::random_device random;
    for (int tries = 0; tries < 100 && path_.empty(); ++tries) {
      const auto candidate =
          std::filesystem::path(::testing::TempDir()) / (name + std::to_string(random()));
      std::error_code error;
      if (std::filesystem::create_directory(candidate, error)) path_ = candidate;
    }
    if (path_.empty()) ADD_FAILURE() << "no scratch folder under " << ::testing::TempDir();
  }
  ~ScratchFolder() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // NAME inside the folder.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
