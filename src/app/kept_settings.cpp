/*
 * Carries a window run's settings between the file and the game. The constructor chooses the file
 * (--settings, else the platform's place, else none) and reads it. reread lays the command line's
 * scale and fullscreen over what the file holds. keep writes onto the file's values only the
 * fields that changed since start_, so a command-line value reaches the file only when the game
 * changes it. say speaks at most once, and the constructor's no-place message uses up that one
 * time.
 */
#include "app/kept_settings.h"

#include <cstdio>

#include "platform/settings_place.h"
#include "settings/settings_file.h"

namespace app {

KeptSettings::KeptSettings(const Options& o) : o_(o) {
  std::string why;
  if (!o.settings.empty()) {
    file_ = o.settings;
  } else if (const auto place = platform::settingsFile(why)) {
    file_ = *place;
  } else {
    std::fprintf(stderr, "munyope: %s: settings are not kept (--settings FILE keeps them)\n",
                 why.c_str());
    said_ = true;
  }
  reread();
}

const settings::Settings& KeptSettings::reread() {
  settings::ReadSettings read;
  if (!file_.empty()) read = settings::readSettings(file_);
  for (const std::string& line : read.problems) std::fprintf(stderr, "munyope: %s\n", line.c_str());
  fileHolds_ = read.settings;
  understood_ = read.understood;
  readWhole_ = read.readWhole;
  start_ = fileHolds_;
  // A scale of 0 means none was given, so the file's scale stays.
  if (o_.scale) start_.scale = o_.scale;
  if (o_.fullscreen) start_.fullscreen = true;
  return start_;
}

void KeptSettings::keep(const settings::Settings& now) {
  // Each setting the game changed since the start; the rest as the file has them.
  settings::Settings next = fileHolds_;
  // For example, with --scale 3 over a file's 2, leaving the scale at 3 writes 2 back, and only a
  // scale changed in the game replaces it. start_ then moves to now, so the next keep compares
  // against this one.
  if (now.fullscreen != start_.fullscreen) next.fullscreen = now.fullscreen;
  if (now.scale != start_.scale) next.scale = now.scale;
  if (now.place != start_.place) next.place = now.place;
  if (now.focusPauses != start_.focusPauses) next.focusPauses = now.focusPauses;
  if (now.keys != start_.keys) next.keys = now.keys;
  if (now.padFire != start_.padFire) next.padFire = now.padFire;
  start_ = now;
  if (next == fileHolds_ || file_.empty()) return;
  if (!understood_) {
    say(file_ +
        (readWhole_ ? " holds a line this game does not understand" : " could not be read") +
        ", so it is left as it is: this start's changes hold for this start");
    return;
  }
  std::string error;
  if (!settings::writeSettings(file_, next, error)) {
    say("the settings cannot be kept in " + file_ + " (" + error + "); they hold for this start");
    return;
  }
  // The file's values advance only after a successful write, so a later keep tries again after a
  // failure.
  fileHolds_ = next;
  platform::settingsWritten(file_);
}

void KeptSettings::say(const std::string& line) {
  if (said_) return;
  said_ = true;
  std::fprintf(stderr, "munyope: %s\n", line.c_str());
}

}  // namespace app
