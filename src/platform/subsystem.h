// What differs between the two Windows programs, one file each, chosen by CMake per program:
// munyope.exe is a windowed program (subsystem_gui_windows.cpp), munyope.com its console twin
// for the command line (subsystem_console_windows.cpp), which cmd finds first when a player
// types `munyope`. Everything else, console_windows.cpp included, is the same in both.
#pragma once

namespace platform::subsystem {

// Gives the standard streams somewhere to go where the program was started without them, and
// says whether anybody would see a line on standard error.
bool connectStandardStreams();

// Whether the console closing ends this program's session as closing its window does (a
// hang-up): so for a console of its own, not for one it only borrowed.
bool consoleClosingQuits();

}  // namespace platform::subsystem
