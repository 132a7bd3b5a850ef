// The keys a window gives the game in a frame, written as the tests compare them: "+37 -90"
// (a press of code 37, a release of code 90).
#pragma once

#include <string>
#include <vector>

#include "forms/keys.h"

namespace testing_support {

inline std::string written(const std::vector<forms::KeyEvent>& keys) {
  std::string got;
  for (const forms::KeyEvent& k : keys) {
    if (!got.empty()) got += ' ';
    got += k.down ? '+' : '-';
    got += std::to_string(k.code);
  }
  return got;
}

}  // namespace testing_support
