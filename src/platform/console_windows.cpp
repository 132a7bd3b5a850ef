// Standard streams on Windows. munyope.exe is a windowed program, so a double-click opens no
// console window; started from a console, it has no standard streams of its own, so it borrows
// that console for the ones that were not redirected. Both streams are switched to binary: in
// text mode every "\n" of a trace would become "\r\n".
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/console.h"

namespace platform {

namespace {

bool noConsole = false;  // standard error goes nowhere: a double-click, or `start` from Explorer

bool missing(DWORD stream) {
  const HANDLE h = GetStdHandle(stream);
  return h == nullptr || h == INVALID_HANDLE_VALUE;
}

}  // namespace

void setUpStandardStreams() {
  const bool noOut = missing(STD_OUTPUT_HANDLE), noErr = missing(STD_ERROR_HANDLE);
  if ((noOut || noErr) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    SetConsoleOutputCP(CP_UTF8);
    if (noOut) std::freopen("CONOUT$", "w", stdout);
    if (noErr) std::freopen("CONOUT$", "w", stderr);
  } else {
    noConsole = noErr;
  }
  // Every line ends in "\n" alone, as on the other systems, on both streams.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

bool standardErrorUnseen() {
  return noConsole;
}

// A console closing is no signal here: the window stays, and closing it quits.
void quitOnHangup() {}

// A write past a limit or into a closed pipe simply fails here.
void writesFailInsteadOfSignalling(bool) {}

}  // namespace platform
