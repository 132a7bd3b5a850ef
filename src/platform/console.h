// The program's standard streams, one file per platform: console_posix.cpp, console_windows.cpp.
#pragma once

namespace platform {

// Called first in main: afterwards standard output carries bytes unchanged (a trace written to
// it is the same file on every platform), and --help, --version and error messages reach the
// console the program was started from, or wherever its output was redirected.
void setUpStandardStreams();

// Whether nobody would see a line on standard error, so that a window's failed start shows a
// message box too: the program was started with no console at all.
// - Linux: no terminal at all (none of the three streams is one, and /dev/tty, the controlling
//   terminal, cannot be opened), and standard error closed, a device such as /dev/null, or a
//   socket such as the journal's: a desktop launcher. From a terminal, `2>/dev/null` or `2>&-`
//   is a person choosing not to see the messages, not a person without a console.
// - Windows: no standard error handle and no console to borrow (a double-click, or munyope.com
//   in a console window of its own); `2>NUL` is a handle somebody chose.
// A file or a pipe that standard error was sent to is somebody's choice, and counts as seen.
// A run without a window (--headless) never shows a box, whatever this says (app/report.h).
bool standardErrorUnseen();

// Called once the window is open (SDL turns SIGTERM and SIGINT into its quit event by then): a
// hang-up, the terminal being closed, quits the same clean way, the recording's end line
// written. Nothing where there are no hang-ups.
void quitOnHangup();

// Called once the command line is read: a write past the file-size limit (ulimit -f) fails as a
// full disk does, instead of killing the program, so that the outputs stop on whole lines and
// say why; with brokenPipesToo (a window) so does a write into a pipe whose reader has gone, and
// the game plays on. Headless, a closed pipe ends the run quietly as it ends any other program
// in a pipeline. Nothing where there are no such signals.
void writesFailInsteadOfSignalling(bool brokenPipesToo);

// Whether a write that failed with errno ERROR found its pipe's reader gone (a `| head` that
// has read enough), which ends a headless run as quietly as the signal ends it on Linux.
bool readerGone(int error);

}  // namespace platform
