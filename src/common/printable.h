// Text from outside (file names, display names, replay items) as it can be shown on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace common {

// S with every control character (newline, escape, C1 controls included) and every byte that
// is not well-formed UTF-8 replaced by '?', so that nothing in it can move the cursor or start
// an escape sequence.
std::string printable(std::string_view s);

// The length of the well-formed UTF-8 sequence at the start of S (a character past ASCII), or 0.
size_t utf8Length(std::string_view s);

}  // namespace common
