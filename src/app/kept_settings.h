// The settings a window run starts with and keeps: read from the settings file (--settings
// FILE, else the platform's place), with the command line over them for this start only, and
// written back when the player changed something in the game (F11, the keys screen).
#pragma once

#include <optional>
#include <string>

#include "app/options.h"
#include "settings/settings.h"

namespace app {

class KeptSettings {
 public:
  // Reads the file; every line it did not understand is said on standard error, one line each.
  explicit KeptSettings(const Options& o);

  // What this start plays with: the file's settings with the command line's over them.
  const settings::Settings& start() const { return start_; }

  // The settings as the game has them now. What differs from the start goes into the file; the
  // command line's values do not, unless changed in the game. Said once, and play goes on, when
  // the file cannot be written, or holds a line that was not understood.
  void keep(const settings::Settings& now);

  // The page changed the file itself: read it again. The start's settings, new.
  const settings::Settings& reread();

 private:
  void say(const std::string& line);

  const Options& o_;
  std::string file_;              // "" where there is no place for it
  settings::Settings fileHolds_;  // what the file holds (its defaults where it says nothing)
  bool understood_ = true;        // every line of it: it may be written over
  bool readWhole_ = true;         // it was a settings file, and read (else never written over)
  settings::Settings start_;      // what the game started with, or had when last kept
  bool said_ = false;             // a write that failed, or was not made, was said
};

}  // namespace app
