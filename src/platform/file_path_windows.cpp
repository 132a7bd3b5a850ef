// File names on Windows: the system keeps them in UTF-16. The C library's fopen and main's argv
// go through the ANSI code page, which holds only some characters (Japanese names are lost on a
// Western machine, and "é" is two other letters when UTF-8 is read as it), so names are opened
// by their UTF-16 form and the arguments read from the wide command line.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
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

constexpr const char* kDevice = "a device, not a file";
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Whether NAME opens a device rather than a file, by the system's own rules, which differ
// between its versions: a reserved name (CON, NUL, COM1...) comes out of GetFullPathNameW as
// \\.\NAME, as does a name in the device space itself (\\.\pipe\...).
bool device(const std::wstring& name) {
  std::wstring full(MAX_PATH, L'\0');
  DWORD n = GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (n >= full.size()) {
    full.resize(n);
    n = GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  }
  return n >= 4 && n < full.size() && full.compare(0, 4, L"\\\\.\\") == 0;
}

// What NAME is, known without opening it, when it is no file: a device, a folder.
std::string notFileByName(const std::wstring& name) {
  if (device(name)) return kDevice;
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return "a folder, not a file";
  return "";
}

// What the open FILE is when it is not a file on a disk.
std::string notFileByHandle(HANDLE file) {
  switch (GetFileType(file)) {
    case FILE_TYPE_DISK:
      return "";
    case FILE_TYPE_PIPE:
      return "a named pipe, not a file";
    default:
      return kDevice;
  }
}

}  // namespace

FILE* openFile(const std::string& name, const char* mode) {
  return _wfopen(pathOf(name).c_str(), wide(mode).c_str());
}

OpenedFile openRegularFile(const std::string& name) {
  OpenedFile out;
  const std::wstring path = pathOf(name).native();
  if (const std::string what = notFileByName(path); !what.empty()) {
    out.why = "is " + what;
    return out;
  }
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    out.missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    out.why = "cannot be opened (Windows error " + std::to_string(error) + ")";
    return out;
  }
  if (const std::string what = notFileByHandle(file); !what.empty()) {
    out.why = "is " + what;
    CloseHandle(file);
    return out;
  }
  // The C library's file over the handle: closing it closes the handle.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(file);
    out.why = "cannot be opened";
    return out;
  }
  out.file.reset(_fdopen(fd, "rb"));
  if (!out.file) {
    _close(fd);
    out.why = "cannot be opened";
  }
  return out;
}

std::string notRegularFile(const std::string& name) {
  const std::wstring path = pathOf(name).native();
  if (std::string what = notFileByName(path); !what.empty()) return what;
  // Opened only to ask what it is: no reading, no writing.
  const HANDLE file = CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string what = notFileByHandle(file);
  CloseHandle(file);
  return what;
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
