#include "session/replay.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "common/file_path.h"

namespace session {

namespace {

constexpr std::string_view kMagic = "munyope-replay";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // Windows editors write one
constexpr int kVersion = 1;
constexpr int64_t kMaxFrame = 2147483647;

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// Splits a line into items separated by spaces and tabs. At most 4 are kept; the count says
// how many there were (capped at 5, enough to tell "too many").
struct Items {
  std::string_view item[4];
  int count = 0;
};

Items splitItems(std::string_view line) {
  Items it;
  size_t k = 0;
  while (k < line.size() && it.count < 5) {
    while (k < line.size() && isBlank(line[k])) ++k;
    if (k == line.size()) break;
    const size_t from = k;
    while (k < line.size() && !isBlank(line[k])) ++k;
    if (it.count < 4) it.item[it.count] = line.substr(from, k - from);
    ++it.count;
  }
  return it;
}

// An item as it can be shown in a one-line message: control bytes as '?', long ones cut.
std::string shown(std::string_view s) {
  constexpr size_t kMax = 32;
  std::string out;
  for (size_t k = 0; k < s.size() && k < kMax; ++k) {
    const auto c = static_cast<unsigned char>(s[k]);
    out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  }
  if (s.size() > kMax) out += "...";
  out.insert(out.begin(), '\'');
  out += '\'';
  return out;
}

enum class Num { Ok, NotANumber, OutOfRange };

// Plain decimal digits, leading zeros allowed, within lo..hi.
Num number(std::string_view s, int64_t lo, int64_t hi, int64_t& out) {
  if (s.empty()) return Num::NotANumber;
  int64_t v = 0;
  bool big = false;
  for (char c : s) {
    if (c < '0' || c > '9') return Num::NotANumber;
    if (!big) {
      v = v * 10 + (c - '0');
      if (v > hi) big = true;
    }
  }
  if (big || v < lo) return Num::OutOfRange;
  out = v;
  return Num::Ok;
}

class Parser {
 public:
  Parser(const std::string& name, Replay& out, std::string& error)
      : name_(name), out_(out), error_(error) {}

  // NULS: how many NUL bytes ended the file, left off TEXT already.
  bool run(std::string_view text, size_t nuls) {
    size_t from = 0;
    while (from <= text.size()) {
      ++line_;
      size_t nl = text.find('\n', from);
      if (nl == std::string_view::npos) nl = text.size();
      std::string_view line = text.substr(from, nl - from);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // The last line of a replay, unfinished: after NUL bytes it was surely cut, and one that
      // does not read was cut too. Either is left off: the file plays up to its last whole line.
      const bool unfinished = header_ && nl == text.size() && from < nl;
      if (unfinished && (nuls > 0 || !item(line))) {
        error_.clear();
        out_.cutShort = name_ + ":" + std::to_string(line_) + ": the last line, " + shown(line) +
                        ", is cut short" + (nuls > 0 ? " and the file " + nulNote(nuls) : "") +
                        "; it plays up to the line before";
        break;
      }
      if (!unfinished && !item(line)) return false;
      if (nl == text.size()) {
        if (nuls > 0)
          out_.cutShort = name_ + ": the file " + nulNote(nuls) +
                          "; it plays up to its last whole line, " + std::to_string(line_ - 1);
        break;
      }
      from = nl + 1;
    }
    if (!header_) {
      line_ = line_ > 0 ? line_ : 1;
      return fail("not a replay file: it has no 'munyope-replay 1' line");
    }
    return true;
  }

 private:
  static std::string nulNote(size_t nuls) {
    return "ends in " + std::to_string(nuls) + " NUL bytes, as a power cut leaves a file";
  }

  bool fail(const std::string& what) {
    error_ = name_ + ":" + std::to_string(line_) + ": " + what;
    return false;
  }

  bool none(const Items& it, int used) {
    if (it.count <= used) return true;
    return fail("unexpected " + shown(it.item[used]) + " after " +
                std::string(used == 1 ? "the item" : "the items"));
  }

  bool item(std::string_view line) {
    const Items it = splitItems(line);
    if (it.count == 0 || it.item[0].front() == '#') return true;
    const std::string_view word = it.item[0];
    if (!header_) {
      if (word != kMagic)
        return fail("not a replay file: the first item must be 'munyope-replay 1', not " +
                    shown(word));
      if (it.count < 2) return fail("the header has no version: 'munyope-replay 1'");
      int64_t v = 0;
      if (number(it.item[1], 0, 1000000, v) != Num::Ok || v != kVersion)
        return fail("replay version " + shown(it.item[1]) + " is not supported; this build reads " +
                    "version " + std::to_string(kVersion));
      header_ = true;
      return none(it, 2);
    }
    if (word == kMagic) return fail("a second 'munyope-replay' header");
    if (word == "seed") return seed(it);
    const char c = word.front();
    if ((c >= '0' && c <= '9') || c == '-' || c == '+') return framed(it);
    return fail("unknown word " + shown(word) + "; expected 'seed N', 'F down C', 'F up C', " +
                "'F played' or 'F end'");
  }

  // ITEM as a number lo..hi into V; otherwise false, with "bad SEED 'x': a number 0..9" or
  // "SEED 'x' is out of range 0..9" (BAD and NAME name the item in each).
  bool read(std::string_view item, int64_t lo, int64_t hi, const char* bad, const char* name,
            const char* kind, int64_t& v) {
    const std::string range = std::to_string(lo) + ".." + std::to_string(hi);
    switch (number(item, lo, hi, v)) {
      case Num::NotANumber:
        return fail(std::string("bad ") + bad + " " + shown(item) + ": " + kind + " " + range);
      case Num::OutOfRange:
        return fail(std::string(name) + " " + shown(item) + " is out of range " + range);
      case Num::Ok:
        break;
    }
    return true;
  }

  bool seed(const Items& it) {
    if (it.count < 2) return fail("'seed' needs a number 0..4294967295");
    int64_t v = 0;
    if (!read(it.item[1], 0, 4294967295LL, "seed", "seed", "a number", v)) return false;
    if (!none(it, 2)) return false;
    out_.seeds.push_back(static_cast<uint32_t>(v));
    return true;
  }

  bool framed(const Items& it) {
    int64_t frame = 0;
    if (!read(it.item[0], 0, kMaxFrame, "frame number", "frame", "plain digits", frame))
      return false;
    if (it.count < 2)
      return fail("frame " + std::to_string(frame) + " needs 'down C', 'up C', 'played' or 'end'");
    const std::string_view what = it.item[1];
    if (what == "end") {
      if (endLine_ != 0)
        return fail("a second 'end' (the first is on line " + std::to_string(endLine_) + ")");
      if (!none(it, 2)) return false;
      endLine_ = line_;
      out_.end = static_cast<int>(frame);
      return true;
    }
    if (what == "played") {
      if (!none(it, 2)) return false;
      out_.played = std::max(out_.played.value_or(0), static_cast<int>(frame));
      return true;
    }
    if (what != "down" && what != "up")
      return fail("unknown word " + shown(what) +
                  " after the frame; expected 'down', 'up', 'played' or 'end'");
    if (it.count < 3)
      return fail(std::string(what == "down" ? "'down'" : "'up'") + " needs a key code 1..65535");
    int64_t code = 0;
    if (!read(it.item[2], 1, 65535, "key code", "key code", "a number", code)) return false;
    if (!out_.keys.empty() && frame < out_.keys.back().frame)
      return fail("frame " + std::to_string(frame) + " comes after frame " +
                  std::to_string(out_.keys.back().frame) + ": frame numbers never go down");
    if (!none(it, 3)) return false;
    out_.keys.push_back({static_cast<int>(frame), what == "down", static_cast<int>(code)});
    return true;
  }

  const std::string& name_;
  Replay& out_;
  std::string& error_;
  int line_ = 0;
  bool header_ = false;
  int endLine_ = 0;
};

// Whether the start of a file, TEXT, still reads as a replay: its first item, once it shows,
// is the header's word. FROM keeps the place from one call to the next, at the start of the
// first line not yet looked at (blank lines and comments come before the header).
bool mayBeReplay(std::string_view text, size_t& from) {
  if (from == 0 && text.starts_with(kByteOrderMark)) from = kByteOrderMark.size();
  size_t k = from;
  while (k < text.size()) {
    if (isBlank(text[k]) || text[k] == '\r') {
      ++k;
    } else if (text[k] == '\n') {
      from = ++k;
    } else if (text[k] == '#') {
      const size_t nl = text.find('\n', k);
      if (nl == std::string_view::npos) return true;  // a comment, not finished yet
      from = k = nl + 1;
    } else {
      size_t n = 0;
      while (k + n < text.size() && !isBlank(text[k + n]) && text[k + n] != '\n' &&
             text[k + n] != '\r')
        ++n;
      const std::string_view first = text.substr(k, n);
      return k + n == text.size() ? kMagic.starts_with(first) : first == kMagic;
    }
  }
  return true;
}

}  // namespace

int64_t Replay::stopFrame() const {
  if (end) return *end;
  int64_t stop = played.value_or(0);
  if (!keys.empty()) stop = std::max(stop, static_cast<int64_t>(keys.back().frame) + 1);
  return stop;
}

bool parseReplay(std::string_view text, const std::string& name, Replay& out, std::string& error) {
  out = Replay{};
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // A power cut can leave the end of a file that was being written as NUL bytes (a file of
  // nothing else is no replay, and is refused as such).
  size_t nuls = 0;
  while (nuls < text.size() && text[text.size() - 1 - nuls] == '\0') ++nuls;
  if (nuls == text.size()) nuls = 0;
  text.remove_suffix(nuls);
  return Parser(name, out, error).run(text, nuls);
}

bool loadReplay(const std::string& path, Replay& out, std::string& error) {
  // Windows refuses to open a folder with "Permission denied": say what it is, everywhere alike.
  std::error_code ec;
  if (std::filesystem::is_directory(common::pathOf(path), ec)) {
    error = path + ": cannot read the replay file: Is a directory";
    return false;
  }
  const common::File f(common::openFile(path, "rb"));
  if (!f) {
    error = path + ": cannot read the replay file: " + std::strerror(errno);
    return false;
  }
  std::string text;
  char buf[65536];
  size_t n = 0;
  size_t looked = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) {
    text.append(buf, n);
    // Refused at once when the first item is not the header's; the parser says so, naming it.
    if (!mayBeReplay(text, looked)) return parseReplay(text, path, out, error);
    if (text.size() > kMaxReplayBytes) {
      error = path + ": cannot read the replay file: it is larger than " +
              std::to_string(kMaxReplayBytes >> 20) + " MiB, far more than any session";
      return false;
    }
  }
  if (std::ferror(f.get())) {
    error = path + ": cannot read the replay file: " + std::strerror(errno);
    return false;
  }
  return parseReplay(text, path, out, error);
}

void ReplayFeed::keysOf(int64_t frame, std::vector<forms::KeyEvent>& out) {
  while (key_ < r_.keys.size() && r_.keys[key_].frame < frame) ++key_;
  for (; key_ < r_.keys.size() && r_.keys[key_].frame == frame; ++key_)
    out.push_back({r_.keys[key_].down, r_.keys[key_].code});
}

std::optional<uint32_t> ReplayFeed::nextSeed() {
  if (seed_ >= r_.seeds.size()) return std::nullopt;
  return r_.seeds[seed_++];
}

}  // namespace session
