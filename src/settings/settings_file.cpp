#include "settings/settings_file.h"

#include <ini.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <system_error>

#include "common/file_path.h"

namespace settings {

namespace {

// What the reader knows while inih reads: the line it is on, and what each [keys] line chose.
struct Reading {
  const std::string& name;
  FILE* file;
  ReadSettings& out;
  int line = 0;                      // the line being read
  bool lineEnded = true;             // the last piece read ended its line
  bool overlong = false;             // the line being read is longer than inih takes whole
  std::map<int, int> keyLines = {};  // action -> the line that chose its keys
  std::map<int, int> reported = {};  // lines already named, to name each once

  void problem(int at, const std::string& what) {
    out.understood = false;
    if (reported[at]++) return;
    out.problems.push_back(name + ":" + std::to_string(at) + ": " + what);
  }
};

// inih's reader: fgets, counting lines. A line longer than inih's buffer comes in pieces; only
// the first starts a line.
char* readLine(char* into, int size, void* stream) {
  auto& r = *static_cast<Reading*>(stream);
  if (!std::fgets(into, size, r.file)) return nullptr;
  const size_t n = std::strlen(into);
  if (r.lineEnded) {
    ++r.line;
    r.overlong = false;
  }
  r.lineEnded = n > 0 && into[n - 1] == '\n';
  if (!r.lineEnded && !std::feof(r.file)) r.overlong = true;
  return into;
}

bool yesNo(std::string_view v, bool& out) {
  for (const char* yes : {"yes", "true", "on", "1"})
    if (v == yes) return out = true;
  for (const char* no : {"no", "false", "off", "0"})
    if (v == no) return !(out = false);
  return false;
}

bool whole(std::string_view v, int lo, int hi, int& out) {
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc() || end != v.data() + v.size() || n < lo || n > hi) return false;
  out = n;
  return true;
}

bool place(std::string_view v, std::optional<Place>& out) {
  const size_t gap = v.find_first_of(" \t,");
  if (gap == std::string_view::npos) return false;
  const size_t y = v.find_first_not_of(" \t,", gap);
  Place p;
  if (y == std::string_view::npos || !whole(v.substr(0, gap), -100000, 100000, p.x) ||
      !whole(v.substr(y), -100000, 100000, p.y))
    return false;
  out = p;
  return true;
}

int actionOf(std::string_view name) {
  for (int a = 0; a < kActions; ++a)
    if (name == actionName(a)) return a;
  return -1;
}

// One [keys] line: the names, then the window's own keys and those another line chose.
std::string chooseKeys(Reading& r, int action, std::string_view value) {
  std::vector<int> keys;
  std::string bad;
  if (!parseKeys(value, keys, bad))
    return "'" + bad + "' names no key (SDL's names: Left, A, Space...)";
  Settings& s = r.out.settings;
  for (const int key : keys) {
    std::string why = whyNot(s, action, key);
    if (why.empty()) continue;
    // A key another action has only by default yields to this line's choice.
    for (int other = 0; other < kActions; ++other) {
      auto& theirs = s.keys[static_cast<size_t>(other)];
      if (other != action && !r.keyLines.contains(other)) std::erase(theirs, key);
    }
    if (!(why = whyNot(s, action, key)).empty()) return why;
  }
  s.keys[static_cast<size_t>(action)] = keys;
  r.keyLines[action] = r.line;
  return "";
}

// One setting; "" when it is taken, else what is wrong with it.
std::string take(Reading& r, std::string_view section, std::string_view name,
                 std::string_view value) {
  Settings& s = r.out.settings;
  if (section == "window") {
    if (name == "fullscreen") return yesNo(value, s.fullscreen) ? "" : "fullscreen takes yes or no";
    if (name == "scale") {
      if (value == "fit") return s.scale = 0, "";
      return whole(value, 1, 8, s.scale) ? "" : "scale takes a whole number 1..8, or fit";
    }
    if (name == "place") return place(value, s.place) ? "" : "place takes two whole numbers, x y";
    if (name == "pause_when_unfocused")
      return yesNo(value, s.focusPauses) ? "" : "pause_when_unfocused takes yes or no";
  } else if (section == "keys" && actionOf(name) >= 0) {
    return chooseKeys(r, actionOf(name), value);
  } else if (section == "pad" && name == "fire") {
    std::string bad;
    std::vector<int> buttons;
    if (!parseButtons(value, buttons, bad))
      return "'" + bad + "' names no pad button (A, B, X, Y, Start...)";
    s.padFire = buttons;
    return "";
  }
  return "unknown setting '" + std::string(name) + "' in [" + std::string(section) + "]";
}

int handle(void* user, const char* section, const char* name, const char* value) {
  auto& r = *static_cast<Reading*>(user);
  if (r.overlong) {
    r.problem(r.line, "the line is too long");
    return 1;
  }
  const Settings before = r.out.settings;
  const std::string wrong = take(r, section, name, value);
  if (wrong.empty()) return 1;
  r.out.settings = before;  // that setting keeps what it had
  r.problem(r.line, wrong);
  return 1;
}

std::string randomSuffix() {
  std::random_device random;
  char text[16];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(random()));
  return text;
}

}  // namespace

ReadSettings readSettings(const std::string& name) {
  ReadSettings out;
  std::error_code ec;
  if (!std::filesystem::exists(common::pathOf(name), ec) && !ec) return out;
  out.found = true;
  const common::File file(common::openFile(name, "rb"));
  if (!file) {
    out.understood = false;
    out.problems.push_back(name + ": cannot be read: " + std::strerror(errno));
    return out;
  }
  Reading r{.name = name, .file = file.get(), .out = out};
  const int first = ini_parse_stream(readLine, &r, handle, &r);
  // A line inih could not take as a section or a setting: it never reached the handler.
  if (first > 0 && !r.reported.contains(first))
    r.problem(first, "not a [section] nor a setting = value");
  if (std::ferror(file.get())) {
    out.understood = false;
    out.problems.push_back(name + ": cannot be read whole");
  }
  return out;
}

std::string settingsText(const Settings& s) {
  std::string t =
      "# munyope's settings, kept between starts. Keys go by SDL's names (Left, A, Space,\n"
      "# Left Shift...), several to an action; the window's own keys (F11, Alt+Enter, P,\n"
      "# Pause, F1, Esc) are not the game's. F1 on the title card chooses them too.\n"
      "[window]\n";
  t += std::string("fullscreen = ") + (s.fullscreen ? "yes" : "no") + "\n";
  t += "scale = " + (s.scale ? std::to_string(s.scale) : std::string("fit")) + "\n";
  if (s.place)
    t += "place = " + std::to_string(s.place->x) + " " + std::to_string(s.place->y) + "\n";
  t += std::string("pause_when_unfocused = ") + (s.focusPauses ? "yes" : "no") + "\n[keys]\n";
  for (int a = 0; a < kActions; ++a)
    t += std::string(actionName(a)) + " = " + keysText(s.keys[static_cast<size_t>(a)]) + "\n";
  return t + "[pad]\nfire = " + buttonsText(s.padFire) + "\n";
}

bool writeSettings(const std::string& name, const Settings& s, std::string& error) {
  const std::filesystem::path path = common::pathOf(name);
  std::error_code ec;
  if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ec) &&
      !std::filesystem::create_directories(path.parent_path(), ec)) {
    error = "cannot make the folder " + common::textOf(path.parent_path()) + ": " + ec.message();
    return false;
  }
  // Beside it, so that the rename stays on one disk; named for this game alone.
  const std::string temporary = name + ".new-" + randomSuffix();
  common::File file(common::openFile(temporary, "wb"));
  if (!file) {
    error = std::string("cannot write it: ") + std::strerror(errno);
    return false;
  }
  const std::string text = settingsText(s);
  const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() &&
                       std::fflush(file.get()) == 0;
  const bool closed = std::fclose(file.release()) == 0;
  if (!written || !closed) {
    error = std::string("cannot write it: ") + std::strerror(errno);
    std::filesystem::remove(common::pathOf(temporary), ec);
    return false;
  }
  if (!common::replaceFile(temporary, name, error)) {
    std::filesystem::remove(common::pathOf(temporary), ec);
    return false;
  }
  return true;
}

}  // namespace settings
