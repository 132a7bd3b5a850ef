#include "session/trace.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "common/decimal.h"

namespace session {

namespace {

constexpr size_t kFlushAt = 1 << 16;

void appendInt(std::string& out, long long v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void key(std::string& out, const char* k) {
  out += '"';
  out += k;
  out += "\":";
}

void numberField(std::string& out, const char* k, double v) {
  key(out, k);
  appendNumber(out, v);
  out += ',';
}

void arrayField(std::string& out, const char* k, const game::Per3& a) {
  key(out, k);
  out += '[';
  for (size_t n = 0; n < a.size(); ++n) {
    if (n) out += ',';
    appendNumber(out, a[n]);
  }
  out += "],";
}

void appendState(std::string& out, const game::GameState& s) {
  out += '{';
  game::forEachField(s, [&out](const char* name, const auto& v) {
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, game::Per3>)
      arrayField(out, name, v);
    else
      numberField(out, name, v);
  });
  out.back() = '}';
}

void appendControl(std::string& out, const forms::Control& c) {
  appendString(out, c.name);
  out += ":{";
  numberField(out, "x", c.x);
  numberField(out, "y", c.y);
  out += c.Visible ? "\"visible\":true," : "\"visible\":false,";
  key(out, "picture");
  if (c.Picture)
    appendString(out, c.Picture->name);
  else
    out += "null";
  if (c.kind == forms::Kind::PictureBox) {
    out += ',';
    numberField(out, "w", c.width());
    numberField(out, "h", c.height());
    key(out, "backcolor");
    appendNumber(out, c.BackColor);
  } else if (c.kind == forms::Kind::Label) {
    out += ',';
    key(out, "caption");
    appendString(out, c.Caption);
  }
  out += '}';
}

}  // namespace

void appendNumber(std::string& out, double v) {
  if (!std::isfinite(v))
    out += "null";  // JSON has no infinities; the game never makes one
  else if (v == std::trunc(v))
    common::appendWhole(out, v);
  else
    common::appendShortest(out, v);
}

void appendString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  out += '"';
}

void appendTraceLine(std::string& out, const ClockEvent& e, const game::Game& g) {
  out += "{\"frame\":";
  appendInt(out, e.frame);
  out += ",\"event\":\"";
  out += eventName(e.kind);
  out += '"';
  if (isKey(e.kind)) {
    out += ",\"code\":";
    appendInt(out, e.code);
  }
  if (!e.boxes.empty()) {
    out += ",\"msgbox\":[";
    for (size_t n = 0; n < e.boxes.size(); ++n) {
      if (n) out += ',';
      out += '[';
      appendString(out, e.boxes[n].text);
      out += ',';
      appendString(out, e.boxes[n].title);
      out += ']';
    }
    out += ']';
  }
  out += ",\"state\":";
  appendState(out, g.s);
  out += ",\"timers\":[";
  appendInt(out, g.f.Timer1.Interval);
  out += ',';
  appendInt(out, g.f.Timer2.Interval);
  out += ',';
  appendInt(out, g.f.Timer3.Interval);
  out += "],\"controls\":{";
  for (const forms::Control* c : game::allControls(g.f)) {
    appendControl(out, *c);
    out += ',';
  }
  out += "\"form1\":{\"backcolor\":";
  appendNumber(out, g.f.form1.BackColor);
  out += "}}}\n";
}

std::unique_ptr<TraceWriter> TraceWriter::open(const std::string& path, std::string& error,
                                               const OutputFiles& files) {
  std::unique_ptr<TraceWriter> t(new TraceWriter());
  t->path_ = path == "-" ? "standard output" : path;
  t->files_ = files;
  if (path == "-") {
    t->file_.reset(stdout);
  } else {
    std::string why;
    t->file_.reset(files.open(path, why));
    if (!t->file_) {
      error = "cannot write the trace " + path + ": " + why;
      return nullptr;
    }
    t->owned_ = true;
    // No buffer of the file's own: the lines go out in the writer's own blocks, so that after a
    // failed write it is known how much of them the file holds.
    std::setvbuf(t->file_.get(), nullptr, _IONBF, 0);
  }
  t->buf_.reserve(kFlushAt + 16384);
  return t;
}

TraceWriter::~TraceWriter() {
  if (!file_) return;  // never opened, or stopped already
  std::string ignored;
  flush(ignored);
}

void TraceWriter::write(const ClockEvent& e, const game::Game& g) {
  if (failed()) return;
  appendTraceLine(buf_, e, g);
  if (buf_.size() >= kFlushAt) writeOut();
}

void TraceWriter::writeOut() {
  if (!buf_.empty() && errno_ == 0) {
    errno = 0;
    const size_t written = std::fwrite(buf_.data(), 1, buf_.size(), file_.get());
    if (written != buf_.size()) {
      errno_ = errno != 0 ? errno : EIO;
      stop(written);
    } else {
      whole_ += written;
    }
  }
  buf_.clear();
}

void TraceWriter::stop(size_t written) {
  if (!owned_) return;  // standard output: a pipe or a terminal has nothing to cut back
  // Part of a line may have gone out: cut it off, so that the file ends on a whole line.
  const size_t lastLine = std::string_view(buf_.data(), written).rfind('\n');
  if (lastLine != std::string_view::npos) whole_ += lastLine + 1;
  cutBack(file_, files_, whole_);
}

std::string TraceWriter::reason() const {
  return failed() ? std::strerror(errno_) : "";
}

bool TraceWriter::flush(std::string& error) {
  writeOut();
  if (errno_ == 0) {
    errno = 0;
    if (std::fflush(file_.get()) != 0 || std::ferror(file_.get())) {
      errno_ = errno != 0 ? errno : EIO;
      stop(0);
    }
  }
  if (errno_ == 0) return true;
  error = "writing the trace to " + path_ + " failed: " + std::strerror(errno_);
  return false;
}

}  // namespace session
