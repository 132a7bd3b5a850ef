// The program's standard streams, one file per platform: console_posix.cpp, console_windows.cpp.
#pragma once

namespace app {

// Called first in main: afterwards standard output carries bytes unchanged (a trace written to
// it is the same file on every platform), and --help, --version and error messages reach the
// console the program was started from, or wherever its output was redirected.
void setUpStandardStreams();

}  // namespace app
