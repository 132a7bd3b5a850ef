// munyope.com, the console twin of munyope.exe: the same program linked as a console program,
// so that cmd (which prefers .com to .exe for `munyope`) waits for it, passes its exit status to
// %ERRORLEVEL% and pipes its output. Started any other way (a double-click, `start`) Windows
// makes it a console window of its own, which goes when it ends.
#include <windows.h>

#include "platform/subsystem.h"

namespace platform::subsystem {

// Standard error is seen unless it is a console window made for this program alone: that window
// closes as the program ends, taking its last words with it.
bool connectStandardStreams() {
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0, processes[2];
  if (err == nullptr || err == INVALID_HANDLE_VALUE) return false;
  if (!GetConsoleMode(err, &mode)) return true;  // a file or a pipe: somebody's choice
  return GetConsoleProcessList(processes, 2) != 1;
}

// Its console is its own terminal: closing it quits the game cleanly, as a hang-up does on Linux.
bool consoleClosingQuits() {
  return true;
}

}  // namespace platform::subsystem
