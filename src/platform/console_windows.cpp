// Standard streams on Windows, the same in both programs (what differs between munyope.exe and
// munyope.com is in subsystem_gui_windows.cpp and subsystem_console_windows.cpp). Both streams are
// switched to binary: in text mode every "\n" of a trace would become "\r\n". A console shows
// the program's UTF-8 (file names in any script) while the program runs, and gets its own code
// page back when it ends.
#include <SDL.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/subsystem.h"

namespace platform {

namespace {

bool seen = true;          // somebody sees standard error
bool hangupQuits = false;  // the console closing quits the window's session
UINT consoleCodePage = 0;  // the console's own, to give back; 0: none was changed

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
  seen = subsystem::connectStandardStreams();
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
  hangupQuits = subsystem::consoleClosingQuits();
}

// A write past a limit or into a closed pipe simply fails here.
void writesFailInsteadOfSignalling(bool) {}

}  // namespace platform
