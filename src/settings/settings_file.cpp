#include "settings/settings_file.h"

#include <ini.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string_view>
#include <system_error>

#include "common/file_path.h"
#include "common/printable.h"

namespace settings {

namespace {

// The most a settings file holds. The game writes a few hundred bytes, and a player's comments
// would not reach a hundredth of this: anything larger is not one (a log, a dump, a device that
// never ends) and is not read at all.
constexpr size_t kLargest = 256 * 1024;
constexpr const char* kLargestText = "256 KiB";

// What the reader knows while inih reads: the file, the line it is on, and what each [keys] line
// chose. inih is handed one whole line at a time, numbered as the file numbers them.
struct Reading {
  const std::string& name;
  std::string_view text;  // the file's bytes
  ReadSettings& out;
  size_t next = 0;                   // where the next line starts
  int line = 0;                      // the line being read
  std::string_view lineText = {};    // the line being read, as the file has it
  bool handled = false;              // the line reached the handler as a setting
  std::map<int, int> keyLines = {};  // action -> the line that chose its keys
  std::map<int, int> reported = {};  // lines already named, to name each once

  void problem(int at, const std::string& what) {
    out.understood = false;
    if (reported[at]++) return;
    out.problems.push_back(common::printable(name + ":" + std::to_string(at) + ": " + what));
  }

  // The line read last, if inih neither took it as a setting nor passed it as a section or a
  // comment: inih names only the first such line, so each is asked about alone.
  void settleLine() {
    if (line == 0 || handled || reported.contains(line)) return;
    if (ini_parse_string(std::string(lineText).c_str(), ignore, nullptr) != 0)
      problem(line, "not a [section] nor a setting = value");
  }
  static int ignore(void*, const char*, const char*, const char*) { return 1; }
};

// inih's reader: the file's next line whole. One that inih cannot take whole, or that holds a NUL
// byte (where inih's line would end), is named here and handed on empty, so that inih numbers
// every line after it as the file does.
char* readLine(char* into, int size, void* stream) {
  auto& r = *static_cast<Reading*>(stream);
  r.settleLine();
  if (r.next >= r.text.size()) return nullptr;
  const size_t end = std::min(r.text.find('\n', r.next), r.text.size() - 1) + 1;
  r.lineText = r.text.substr(r.next, end - r.next);
  r.next = end;
  ++r.line;
  r.handled = false;
  std::string_view given = r.lineText;
  if (given.find('\0') != std::string_view::npos) {
    r.problem(r.line, "the line holds a NUL byte");
    given = "\n";
  } else if (given.size() >= static_cast<size_t>(size)) {
    r.problem(r.line, "the line is too long");
    given = "\n";
  }
  given.copy(into, given.size());
  into[given.size()] = '\0';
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
  r.handled = true;
  const Settings before = r.out.settings;
  const std::string wrong = take(r, section, name, value);
  if (wrong.empty()) return 1;
  r.out.settings = before;  // that setting keeps what it had
  r.problem(r.line, wrong);
  return 1;
}

// The file's bytes, up to one more than kLargest; WHY says why not, when they are not all of a
// settings file.
std::string readAtMost(FILE* file, std::string& why) {
  std::string text;
  char buffer[4096];
  for (size_t n; text.size() <= kLargest && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    text.append(buffer, n);
  if (std::ferror(file))
    why = std::string("cannot be read (") + std::strerror(errno) + ")";
  else if (text.size() > kLargest)
    why = std::string("is larger than a settings file can be (") + kLargestText + ")";
  return text;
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
  common::OpenedFile opened = common::openRegularFile(name);
  if (opened.missing) return out;
  out.found = true;
  std::string why = opened.why;
  const std::string text = opened.file ? readAtMost(opened.file.get(), why) : "";
  if (!why.empty()) {
    out.readWhole = out.understood = false;
    out.problems.push_back(
        common::printable(name + ": " + why + ": the game starts with the default settings"));
    return out;
  }
  Reading r{.name = name, .text = text, .out = out};
  const int first = ini_parse_stream(readLine, &r, handle, &r);
  // Each line is named as it is read; a line inih gave up on another way is named here.
  if (first > 0 && !r.reported.contains(first))
    r.problem(first, "not a [section] nor a setting = value");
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

bool writeSettings(const std::string& given, const Settings& s, std::string& error) {
  // Through its links to the file they lead to: a file kept among the player's dotfiles stays
  // there, updated, and the link stays a link.
  const std::string name = common::linkTarget(given, error);
  if (name.empty()) return false;
  // Only ever over a regular file: as root, "--settings /dev/null" would otherwise put a file in
  // the place of the system's /dev/null.
  if (const std::string what = common::notRegularFile(name); !what.empty()) {
    error = "it is " + what;
    return false;
  }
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
