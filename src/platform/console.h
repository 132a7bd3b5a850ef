// The program's standard streams, one file per platform: console_posix.cpp, console_windows.cpp.
#pragma once

namespace platform {

// Called first in main: afterwards standard output carries bytes unchanged (a trace written to
// it is the same file on every platform), and --help, --version and error messages reach the
// console the program was started from, or wherever its output was redirected.
void setUpStandardStreams();

// Called once the window is open (SDL turns SIGTERM and SIGINT into its quit event by then): a
// hang-up, the terminal being closed, quits the same clean way, the recording's end line
// written. Nothing where there are no hang-ups.
void quitOnHangup();

}  // namespace platform
