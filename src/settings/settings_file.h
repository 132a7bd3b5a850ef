// settings.ini: read with inih, each line checked, and written whole or not at all.
//   [window]  fullscreen = no, scale = 2 (or fit), place = 120 80, pause_when_unfocused = yes
//   [keys]    left, up, right, down, fire = SDL's key names, several each
//   [pad]     fire = the pads' button names
#pragma once

#include <string>
#include <vector>

#include "settings/settings.h"

namespace settings {

struct ReadSettings {
  // The file's settings; the defaults where it says nothing, or says it wrong.
  Settings settings = defaults();
  bool found = false;  // something was there by that name
  // It was a regular file of a settings file's size, and was read to its end. Anything else (a
  // folder, a named pipe, a device, a file far too large, one that cannot be read) is said in
  // one problem, "FILE: is a folder, not a file: ...", and left as it is.
  bool readWhole = true;
  // Every line of it was understood: it may be written over. A line that was not (an unknown
  // setting, a bad value, a key name that means nothing) is the player's to mend.
  bool understood = true;
  // "FILE:LINE: what is wrong", one a line, every line named, printable on a terminal.
  std::vector<std::string> problems;
};

// Reads FILE (UTF-8), through any links. A missing file is no problem: the defaults. Never waits
// for a writer, and reads at most 256 KiB.
ReadSettings readSettings(const std::string& file);

// The file's text for S, with a comment that says what it holds.
std::string settingsText(const Settings& s);

// Writes S to FILE whole or not at all: a new file beside it, then renamed over it, so that a
// crash or a full disk leaves the old file as it was, and two games closing at once leave one
// of them whole. A link is written through: the file it leads to is replaced, and keeps its
// mode (and owner, where the program may give it). Makes the folder if it is missing. Never
// replaces what is not a regular file. False, with the reason ("cannot make the folder ...:
// ...", "it is a named pipe, not a file"), if it cannot.
bool writeSettings(const std::string& file, const Settings& s, std::string& error);

}  // namespace settings
