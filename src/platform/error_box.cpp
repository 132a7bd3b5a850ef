#include "platform/error_box.h"

#include <SDL.h>

#include <algorithm>

#include "platform/display.h"

namespace platform {

namespace {

// The text broken between words into lines of at most kWidth characters (a longer word alone).
std::string brokenBetweenWords(const std::string& text) {
  constexpr size_t kWidth = 64;
  std::string lines;
  size_t lineLength = 0;
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    if (lineLength > 0 && lineLength + 1 + (end - at) > kWidth) {
      lines += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      lines += ' ';
      ++lineLength;
    }
    lines.append(text, at, end - at);
    lineLength += end - at;
    at = end + 1;
  }
  return lines;
}

}  // namespace

void errorBox(const std::string& text) {
  // The box is as wide as its longest line: where the system's box keeps a line whole, the one
  // line is broken between words here; where it breaks lines itself, breaking them here too
  // would leave a stray short line at each break.
  const std::string lines = messageBoxWrapsText() ? text : brokenBetweenWords(text);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "munyope", lines.c_str(), nullptr);
}

}  // namespace platform
