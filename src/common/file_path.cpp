/*
 * Converts between UTF-8 text and the native string a std::filesystem::path holds, and follows
 * symbolic links by hand. Where the native character is one byte, text passes through unchanged.
 * Otherwise utf16Of decodes with firstCharacter and writes surrogate pairs, and utf8Of joins
 * surrogate pairs and encodes with appendUtf8; each turns what is ill formed into U+FFFD. pathOf
 * and textOf pick their branch at compile time, and linkTarget uses both to read one link after
 * another.
 */
#include "common/file_path.h"

#include "common/printable.h"

namespace common {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// The path's own string type from UTF-8: bytes, or UTF-16 units (Windows' wchar_t).
template <class Native>
Native nativeOf(std::string_view utf8) {
  if constexpr (sizeof(typename Native::value_type) == 1) {
    return Native(utf8);
  } else {
    const std::u16string units = utf16Of(utf8);
    return Native(units.begin(), units.end());
  }
}

template <class Native>
std::string textOfNative(const Native& name) {
  if constexpr (sizeof(typename Native::value_type) == 1)
    return std::string(name);
  else
    return utf8Of(std::u16string(name.begin(), name.end()));
}

// Encodes one code point below U+110000, as utf8Of passes it: U+00E9 becomes the two bytes 0xC3
// 0xA9.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::u16string utf16Of(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  // The index advances by firstCharacter's length, which is at least 1, so the loop always ends.
  for (size_t k = 0; k < utf8.size();) {
    const Utf8Character c = firstCharacter(utf8.substr(k));
    const char32_t code = c.wellFormed ? c.code : kReplacement;  // one stray byte, one replacement
    if (code < 0x10000) {
      out += static_cast<char16_t>(code);
    } else {
      // U+1F600 leaves 0xF600 after the subtraction, giving 0xD83D then 0xDE00.
      out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
    k += c.length;
  }
  return out;
}

std::string utf8Of(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t k = 0; k < utf16.size(); ++k) {
    const char16_t unit = utf16[k];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF, low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (high && k + 1 < utf16.size() && utf16[k + 1] >= 0xDC00 && utf16[k + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                          (static_cast<char32_t>(utf16[k + 1]) - 0xDC00));
      ++k;
    } else {
      // A high half with no low half after it, or a lone low half, becomes U+FFFD.
      appendUtf8(out, high || low ? kReplacement : unit);
    }
  }
  return out;
}

std::filesystem::path pathOf(std::string_view name) {
  return std::filesystem::path(nativeOf<std::filesystem::path::string_type>(name));
}

std::string textOf(const std::filesystem::path& path) {
  return textOfNative(path.native());
}

std::string linkTarget(const std::string& name, std::string& error) {
  namespace fs = std::filesystem;
  fs::path path = pathOf(name);
  // As many as Linux follows in one name; a chain longer than that goes round.
  for (int links = 0; links < 40; ++links) {
    std::error_code ec;
    // symlink_status does not follow the link, and on an error it reports no link, so a name with
    // nothing there comes back as it stands.
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return textOf(path);
    const fs::path to = fs::read_symlink(path, ec);
    if (ec) {
      error = "cannot follow the link " + textOf(path) + ": " + ec.message();
      return "";
    }
    // A relative target is read from the link's own folder, as the system reads it.
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  error = "its links go round in a loop";
  return "";
}

}  // namespace common
