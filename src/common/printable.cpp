#include "common/printable.h"

namespace common {

namespace {

// The length of the well-formed UTF-8 sequence at the start of S (a character past ASCII), or 0.
size_t utf8Length(std::string_view s) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(0);
  size_t n = 0;
  unsigned lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;  // no overlong forms
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < n || b(1) < lo || b(1) > hi) return 0;
  for (size_t k = 2; k < n; ++k)
    if (b(k) < 0x80 || b(k) > 0xBF) return 0;
  return n;
}

}  // namespace

Utf8Character firstCharacter(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  if (lead < 0x80) return {lead, 1, true};
  const size_t n = utf8Length(s);
  if (n == 0) return {};
  char32_t c = lead & (0xFF >> (n + 1));
  for (size_t m = 1; m < n; ++m) c = (c << 6) | (static_cast<unsigned char>(s[m]) & 0x3F);
  return {c, n, true};
}

std::string printable(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t k = 0; k < s.size();) {
    const Utf8Character c = firstCharacter(s.substr(k));
    // U+0080..U+009F are the C1 controls: CSI among them starts an escape sequence.
    const bool control = c.code < 0x20 || (c.code >= 0x7F && c.code < 0xA0);
    if (c.wellFormed && !control)
      out.append(s.substr(k, c.length));
    else
      out += '?';
    k += c.length;
  }
  return out;
}

}  // namespace common
