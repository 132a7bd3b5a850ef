// File names on Windows: the system keeps them in UTF-16. The C library's fopen and main's argv
// go through the ANSI code page, which holds only some characters (Japanese names are lost on a
// Western machine, and "é" is two other letters when UTF-8 is read as it), so names are opened
// by their UTF-16 form and the arguments read from the wide command line.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>

#include "common/file_path.h"

namespace common {

namespace {

std::wstring wide(std::string_view utf8) {
  const std::u16string units = utf16Of(utf8);
  return std::wstring(units.begin(), units.end());
}

}  // namespace

FILE* openFile(const std::string& name, const char* mode) {
  return _wfopen(pathOf(name).c_str(), wide(mode).c_str());
}

bool replaceFile(const std::string& from, const std::string& to, std::string& error) {
  // Write-through: the move is on the disk when it returns.
  if (MoveFileExW(pathOf(from).c_str(), pathOf(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  error = "cannot put " + to + " in place: Windows error " + std::to_string(GetLastError());
  return false;
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  int n = 0;
  const std::unique_ptr<LPWSTR, decltype(&LocalFree)> args(
      CommandLineToArgvW(GetCommandLineW(), &n), &LocalFree);
  // Without them (out of memory), main's own, in the ANSI code page.
  if (!args) return std::vector<std::string>(argv + 1, argv + argc);
  std::vector<std::string> out;
  for (int k = 1; k < n; ++k) {
    const wchar_t* arg = args.get()[k];
    out.push_back(utf8Of(std::u16string(arg, arg + wcslen(arg))));
  }
  return out;
}

}  // namespace common
