// munyope.exe, a windowed program: a double-click opens no console window. Started from a
// console it has no standard streams of its own, so it borrows that console for the ones that
// were not redirected; cmd does not wait for it, so its prompt may come back first (munyope.com
// is the program for the command line).
#include <windows.h>

#include <cstdio>

#include "platform/subsystem.h"

namespace platform::subsystem {

namespace {

bool missing(DWORD stream) {
  const HANDLE h = GetStdHandle(stream);
  return h == nullptr || h == INVALID_HANDLE_VALUE;
}

}  // namespace

bool connectStandardStreams() {
  const bool noOut = missing(STD_OUTPUT_HANDLE), noErr = missing(STD_ERROR_HANDLE);
  if (!noOut && !noErr) return true;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return !noErr;  // a double-click: nobody sees it
  if (noOut) std::freopen("CONOUT$", "w", stdout);
  if (noErr) std::freopen("CONOUT$", "w", stderr);
  return true;
}

// The console is the one it was started from, whose prompt came back long ago: the window
// stays, and closing the window quits.
bool consoleClosingQuits() {
  return false;
}

}  // namespace platform::subsystem
