// What the window measurements' own programs (floor, keyfloor, xwatch) share: one way of saying
// what went wrong, and reading a count from the command line.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace bench {

// One line on standard error and STATUS: 2 for a bad command line, 1 for anything else.
[[noreturn]] inline void fail(std::string_view program, std::string_view what, int status = 1) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(program.size()), program.data(),
               static_cast<int>(what.size()), what.data());
  std::exit(status);
}

// A whole number above 0 from TEXT, or the program stops saying what wanted one.
inline int positive(std::string_view program, std::string_view what, std::string_view text) {
  int n = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (err != std::errc() || end != text.data() + text.size() || n <= 0)
    fail(program,
         std::string(what) + " takes a whole number above 0, not '" + std::string(text) + "'", 2);
  return n;
}

}  // namespace bench
