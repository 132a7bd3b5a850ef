// File names as text. Every name the program is given, writes into a message or opens is UTF-8
// text, on every platform, and becomes a std::filesystem::path or an open file here alone: a
// path made from a std::string any other way is read in Windows' ANSI code page, where "café"
// turns into "cafÃ©" and "ゲーム" into "???".
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// The path that the UTF-8 text NAME names. On Linux its bytes as they are (a name there need not
// be UTF-8); where the system keeps names in UTF-16 (Windows), bytes that are not UTF-8 cannot
// name a file and become U+FFFD.
std::filesystem::path pathOf(std::string_view name);

// PATH as UTF-8 text, for messages and for comparing names: the reverse of pathOf. A name that
// is not UTF-16 (a lone surrogate, on Windows) shows U+FFFD in its place.
std::string textOf(const std::filesystem::path& path);

// Opens the file NAME (UTF-8) as std::fopen opens it. One file per platform:
// platform/file_path_posix.cpp, platform/file_path_windows.cpp (by its UTF-16 name: the C
// library's fopen reads a name in the ANSI code page).
FILE* openFile(const std::string& name, const char* mode);

// A file openFile opened, closed when it goes.
struct CloseFile {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, CloseFile>;

// A file openRegularFile opened, or why not.
struct OpenedFile {
  File file;             // open to read its bytes; null when it was not opened
  bool missing = false;  // there is nothing by that name
  // Else what is there instead or why it failed, said after the name: "is a folder, not a
  // file", "is a named pipe, not a file", "cannot be opened (Permission denied)".
  std::string why;
};

// Opens NAME (UTF-8), through any links, to read its bytes as std::fopen(NAME, "rb") does, when
// it is a regular file; never anything else, and never by waiting: a named pipe that nothing
// writes to would hold the program for ever, and a device (/dev/zero, CON) has no end. One file
// per platform, as openFile.
OpenedFile openRegularFile(const std::string& name);

// What NAME (UTF-8), through any links, is when it is there and is not a regular file, in a few
// words: "a folder, not a file", "a named pipe, not a file", "a device, not a file". Empty for a
// regular file, or when nothing is there. One file per platform, as openFile.
std::string notRegularFile(const std::string& name);

// The name the links NAME (UTF-8) leads through end at, whether or not a file is there; NAME
// itself when it is no link. Where links cannot be followed (Windows), NAME. Empty, with the
// reason, when they go round in a loop.
std::string linkTarget(const std::string& name, std::string& error);

// Puts the file FROM in the place of the file TO (both UTF-8) in one step: whatever reads TO
// finds the old file or the new one whole, never a part. The new file's bytes reach the disk
// first; where the platform has them, it takes the old file's mode, and its owner where the
// program may give it. False, with a one-line reason, if it cannot. One file per platform, as
// openFile.
bool replaceFile(const std::string& from, const std::string& to, std::string& error);

// The program's arguments after its name as UTF-8 text, from main's ARGC and ARGV; on Windows
// from the command line as typed (or as a dropped file gives it), whose characters main's
// argv holds only where the ANSI code page has them.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// UTF-8 and UTF-16 each way; what is not well formed becomes U+FFFD.
std::u16string utf16Of(std::string_view utf8);
std::string utf8Of(std::u16string_view utf16);

}  // namespace common
