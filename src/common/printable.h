// Text from outside (file names, display names, replay items) as it can be shown on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace common {

// S with every control character (newline, escape, C1 controls included) and every byte that
// is not well-formed UTF-8 replaced by '?', so that nothing in it can move the cursor or start
// an escape sequence.
std::string printable(std::string_view s);

// The character at the start of the non-empty S: its code point and its length in bytes. A byte
// that does not start a well-formed UTF-8 sequence is one byte long and not well formed.
struct Utf8Character {
  char32_t code = 0;
  size_t length = 1;
  bool wellFormed = false;
};
Utf8Character firstCharacter(std::string_view s);

}  // namespace common
