// The text an append function (appendShortest, appendTraceLine...) writes, as a string of its own.
#pragma once

#include <string>
#include <utility>

namespace testing_support {

template <class Append, class... Args>
std::string appended(Append append, Args&&... args) {
  std::string s;
  append(s, std::forward<Args>(args)...);
  return s;
}

// A number and the text it is written as, a case for an append function of numbers.
struct NumberText {
  double v;
  const char* text;
};

}  // namespace testing_support
