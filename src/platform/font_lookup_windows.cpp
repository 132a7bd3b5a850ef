// Finding the fonts on Windows: the two font files that ship in the program's own folder, cut
// down to the characters the program draws. One missing or damaged is mended by unpacking the
// download again.
#include <SDL.h>
#include <windows.h>

#include <memory>
#include <string>

#include "platform/font_lookup.h"

namespace platform {

using draw::FontFiles;
using draw::kGothicFontFile;
using draw::kWindowFontFile;

namespace {

constexpr const char* kUnpackAgain =
    "; it ships beside the program: unpack the whole download again";

std::wstring wide(const std::string& utf8) {
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
  return w;
}

// The system's own words for CODE, without the line end Windows gives them.
std::string systemWords(DWORD code) {
  wchar_t text[512] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                 511, nullptr);
  std::string words(1024, '\0');
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, words.data(), 1024, nullptr, nullptr);
  words.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == '.'))
    words.pop_back();
  return words.empty() ? "error " + std::to_string(code) : words;
}

}  // namespace

bool findFonts(FontFiles& files, std::string&) {
  std::string dir;
  if (std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free); base)
    dir = base.get();
  files.gothic = dir + kGothicFontFile;
  files.window = dir + kWindowFontFile;
  return true;
}

// The file missing, empty or not a font: unpacking again mends it. The system short of
// something (too many open files, memory) is said as it is.
std::string fontFailure(const std::string& file, const std::string&) {
  const std::string failed = "cannot open the font " + file + ": ";
  const HANDLE h = CreateFileW(wide(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
      return failed + "it is missing" + kUnpackAgain;
    return failed + systemWords(code);
  }
  LARGE_INTEGER size{};
  const bool empty = GetFileSizeEx(h, &size) && size.QuadPart == 0;
  CloseHandle(h);
  return failed + (empty ? "the file is empty" : "it is not a font") + kUnpackAgain;
}

}  // namespace platform
