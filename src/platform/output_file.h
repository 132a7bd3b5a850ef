// Opening the outputs, one file per platform: output_file_posix.cpp, output_file_windows.cpp.
// An output is never opened by waiting: a named pipe that nothing reads would hold the game
// before its first frame, its window deaf to the close button.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "session/output.h"

namespace platform {

// Why an output cannot be opened when another program is writing it.
inline constexpr const char* kWrittenByAnother = "another program is writing to it";

// Whether PATH is a named pipe that nothing reads now. One that is read is held open from here
// on, so that its reader does not see the pipe's end before the output is opened for good.
bool pipeWithoutReader(const std::string& path);

// Creates or empties PATH for writing bytes, as std::fopen(PATH, "wb") does, but never waits,
// and holds a file as this program's alone until it closes it: while another program writes
// it through here, the file is left as it is and the reason is kWrittenByAnother.
// Null, with the reason in a few words, when it cannot.
FILE* openOutput(const std::string& path, std::string& why);

// Cuts FILE, opened by openOutput, back to its first SIZE bytes through the open file itself
// (its descriptor, its handle): renamed while written and another file put under its name, it
// is still this file that is cut. False when it cannot; a pipe or a device is left as it is.
bool cutOutput(FILE* file, uint64_t size);

// Why PATH could not be created or emptied by openOutput now, told without touching it, in
// openOutput's words: its folder missing ("No such file or directory") or not writable, or it
// is a folder or a file that cannot be written. Nothing when it looks writable, or when it is a
// pipe or a device, which only opening tells.
std::optional<std::string> unwritableOutput(const std::string& path);

// The outputs as the session opens, cuts and checks them.
inline constexpr session::OutputFiles kOutputFiles{openOutput, cutOutput, unwritableOutput};

// Whether the existing files A and B are one file, whatever kind of file: a named pipe by two
// names, /dev/stdin and the pipe it is, a file and a link to it.
bool sameExistingFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace platform
