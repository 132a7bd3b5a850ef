// The program's one-line messages on standard error.
#pragma once

#include <string>

namespace app {

// Prints "munyope: MESSAGE" as one line, with anything unprintable in it (a newline or an
// escape sequence in a file name) shown as '?'; where nobody would see that line (a start from
// a desktop launcher or a double-click), the same words in a message box too, unless boxes are
// off. Returns STATUS, for `return fail(2, ...)`.
int fail(int status, const std::string& message);
// Whether fail() may show a box at all: only for a run in a window. A batch run (--headless)
// answers to a script, which would wait for ever on a box nobody clicks: its errors go to
// standard error, or nowhere, and it ends with its status.
void errorsInBoxes(bool shown);
// The same line for something the program says and goes on after.
void note(const std::string& message);

}  // namespace app
