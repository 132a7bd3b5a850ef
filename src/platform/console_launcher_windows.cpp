// munyope.com, the game's console launcher: cmd prefers .com to .exe, so `munyope ...` typed at a
// prompt in the game's folder runs this small console program, which cmd waits for. It starts
// munyope.exe from its own folder with the same command line (the tail of its own, untouched:
// every quote and every character as typed), hands it its standard handles and its console,
// waits for it and ends with its exit status, so %ERRORLEVEL%, pipes and redirections work as
// for any console program.
//
// Only the Win32 API: no C or C++ run time, a few kilobytes. munyope.exe learns from
// kLaunchedBy in its environment that a launcher waits for it (console_windows.cpp): it borrows
// the console, and the console closing quits its session cleanly.
//
// Started in a console window of its own (a double-click, `start`), where nobody would read a
// line before the window closes, it lets that console go and starts munyope.exe as a
// double-click would: without standard streams, so that errors show in a message box.
#include <windows.h>

#include "platform/console_launcher.h"

namespace {

// The command line's tail after the program's name, as Windows' own parser splits them: a name
// in quotes ends at the next quote, any other at the first space or tab.
const wchar_t* argumentsOf(const wchar_t* line) {
  if (*line == L'"') {
    ++line;
    while (*line != L'\0' && *line != L'"') ++line;
    if (*line == L'"') ++line;
  } else {
    while (*line != L'\0' && *line != L' ' && *line != L'\t') ++line;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

DWORD length(const wchar_t* s) {
  DWORD n = 0;
  while (s[n] != L'\0') ++n;
  return n;
}

wchar_t* append(wchar_t* to, const wchar_t* s) {
  while (*s != L'\0') *to++ = *s++;
  return to;
}

// A line on standard error (a console or a redirection) and exit status 1: the launcher cannot
// start the game.
[[noreturn]] void fail(const wchar_t* what, const wchar_t* path) {
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  const DWORD code = GetLastError();
  wchar_t reason[512] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                 reason, 511, nullptr);
  DWORD n = length(reason);
  while (n > 0 && (reason[n - 1] == L'\r' || reason[n - 1] == L'\n' || reason[n - 1] == L' '))
    reason[--n] = L'\0';
  const wchar_t* parts[] = {L"munyope: ", what, L" ", path, L": ", reason, L"\n"};
  for (const wchar_t* part : parts) {
    // UTF-8 for a pipe or a file, as the game writes; a console takes the characters themselves.
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(err, &mode)) {
      WriteConsoleW(err, part, length(part), &written, nullptr);
    } else {
      char bytes[2048];
      const int size = WideCharToMultiByte(CP_UTF8, 0, part, static_cast<int>(length(part)), bytes,
                                           sizeof bytes, nullptr, nullptr);
      if (size > 0) WriteFile(err, bytes, static_cast<DWORD>(size), &written, nullptr);
    }
  }
  ExitProcess(1);
}

// Ctrl+C and Ctrl+Break reach the game too, which decides what they do; the launcher waits for
// it to end and passes on its status.
BOOL WINAPI onConsoleEvent(DWORD event) {
  return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

// Standard error in a console window made for this program alone.
bool consoleOfItsOwn() {
  DWORD mode = 0, processes[2];
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) &&
         GetConsoleProcessList(processes, 2) == 1;
}

void inheritable(HANDLE h) {
  if (h != nullptr && h != INVALID_HANDLE_VALUE)
    SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
}

}  // namespace

extern "C" [[noreturn]] void __stdcall munyopeLauncher() {
  const HANDLE heap = GetProcessHeap();
  constexpr DWORD kPathRoom = 32768;  // the longest path Windows knows
  auto* path =
      static_cast<wchar_t*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, kPathRoom * sizeof(wchar_t)));
  if (path == nullptr) ExitProcess(1);
  const DWORD size = GetModuleFileNameW(nullptr, path, kPathRoom - 16);
  if (size == 0 || size >= kPathRoom - 16) fail(L"cannot find its own folder", L"munyope.com");
  wchar_t* name = path + size;
  while (name > path && name[-1] != L'\\' && name[-1] != L'/') --name;
  append(name, L"munyope.exe");

  const wchar_t* arguments = argumentsOf(GetCommandLineW());
  auto* line = static_cast<wchar_t*>(
      HeapAlloc(heap, HEAP_ZERO_MEMORY, (length(path) + length(arguments) + 4) * sizeof(wchar_t)));
  if (line == nullptr) ExitProcess(1);
  wchar_t* end = append(append(append(line, L"\""), path), L"\"");
  if (*arguments != L'\0') append(append(end, L" "), arguments);

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  if (consoleOfItsOwn()) {
    FreeConsole();  // the game's standard handles stay empty, as after a double-click
  } else {
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    inheritable(startup.hStdInput);
    inheritable(startup.hStdOutput);
    inheritable(startup.hStdError);
    SetEnvironmentVariableW(platform::kLaunchedBy, L"munyope.com");
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
  }
  PROCESS_INFORMATION game = {};
  if (!CreateProcessW(path, line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &game))
    fail(L"cannot start", path);
  CloseHandle(game.hThread);
  WaitForSingleObject(game.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(game.hProcess, &status);
  ExitProcess(status);
}
