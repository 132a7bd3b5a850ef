// Standard streams on Windows. munyope.exe is a windowed program: a double-click opens no
// console. Started from a console it borrows that console for the streams that were not
// redirected (cmd does not wait for it, so its prompt may come back first); started by munyope.com,
// the console launcher cmd finds for `munyope` (console_launcher_windows.cpp), it borrows the
// launcher's console and writes through the handles handed to it, and the console closing quits
// its session cleanly, as a hang-up does on Linux. Both streams are switched to binary: in text
// mode every "\n" of a trace would become "\r\n". A console shows the program's UTF-8 (file
// names in any script) while the program runs, and gets its own code page back when it ends.
#include <SDL.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/console_launcher.h"

namespace platform {

namespace {

bool seen = true;          // somebody sees standard error
bool launched = false;     // by munyope.com, which waits for it
bool hangupQuits = false;  // the console closing quits the window's session
UINT consoleCodePage = 0;  // the console's own, to give back; 0: none was changed

bool missing(DWORD stream) {
  const HANDLE h = GetStdHandle(stream);
  return h == nullptr || h == INVALID_HANDLE_VALUE;
}

// Whether munyope.com started this program and waits for it; the mark is not handed on.
bool launchedByConsoleLauncher() {
  if (GetEnvironmentVariableW(kLaunchedBy, nullptr, 0) == 0) return false;
  SetEnvironmentVariableW(kLaunchedBy, nullptr);
  return true;
}

// Gives the standard streams somewhere to go where the program was started without them, and
// says whether anybody would see a line on standard error.
bool connectStandardStreams(bool byLauncher) {
  const bool noOut = missing(STD_OUTPUT_HANDLE), noErr = missing(STD_ERROR_HANDLE);
  if (byLauncher) {
    AttachConsole(ATTACH_PARENT_PROCESS);  // for Ctrl+C, its closing and its code page
    return !noErr;
  }
  if (!noOut && !noErr) return true;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return !noErr;  // a double-click: nobody sees it
  if (noOut) std::freopen("CONOUT$", "w", stdout);
  if (noErr) std::freopen("CONOUT$", "w", stderr);
  return true;
}

void restoreCodePage() {
  if (consoleCodePage != 0) SetConsoleOutputCP(consoleCodePage);
}

// Ctrl+C and Ctrl+Break reach SDL's handler first once its window is open (they quit the game
// cleanly); what comes here ends the program at once, unless it is the console closing on a
// window that quits by it.
BOOL WINAPI onConsoleEvent(DWORD event) {
  if (event == CTRL_CLOSE_EVENT && hangupQuits) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Sleep(INFINITE);  // Windows ends the program as soon as this returns; main ends it first
  }
  restoreCodePage();
  return FALSE;
}

}  // namespace

void setUpStandardStreams() {
  launched = launchedByConsoleLauncher();
  seen = connectStandardStreams(launched);
  const UINT codePage = GetConsoleOutputCP();  // 0 when there is no console
  if (codePage != 0 && codePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
    consoleCodePage = codePage;
    std::atexit(restoreCodePage);
  }
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
  // Every line ends in "\n" alone, as on the other systems, on both streams.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

bool standardErrorUnseen() {
  return !seen;
}

void quitOnHangup() {
  hangupQuits = launched;
}

// A write past a limit or into a closed pipe simply fails here.
void writesFailInsteadOfSignalling(bool) {}

// The C library calls the system's "the pipe is being closed" (Wine's "no process is on the
// other end") an invalid argument; the system's own code is kept beside errno.
bool readerGone(int error) {
  if (error == EPIPE) return true;
  const unsigned long code = _doserrno;
  return error == EINVAL &&
         (code == ERROR_NO_DATA || code == ERROR_PIPE_NOT_CONNECTED || code == ERROR_BROKEN_PIPE);
}

}  // namespace platform
