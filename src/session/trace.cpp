/*
 * Writes the state trace as one JSON line per event procedure and appends it to an in-memory
 * buffer. The buffer is written out once it holds kFlushAt bytes, and also on flush() and on
 * destruction. Lines are only ever appended whole before a write, so each write ends on a line
 * boundary. appendNumber and appendString are the shared encoders. appendTraceLine assembles the
 * frame, the event, any message boxes, every state field, the three timer intervals, each control
 * and the form's colour.
 */
#include "session/trace.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "common/decimal.h"

namespace session {

namespace {

constexpr size_t kFlushAt = 1 << 16;

void appendInt(std::string& out, long long v) {
  // 24 bytes hold the longest long long, which is 20 characters with its sign.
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
  // Every field is written with a trailing comma, and the last of these is replaced by the closing
  // brace.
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
  // A control with no picture is written as JSON null.
  if (c.Picture)
    appendString(out, c.Picture->name);
  else
    out += "null";
  // Only picture boxes carry a size and back colour, and only labels carry a caption.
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
  // Only key events carry the key code.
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
  // Every control is followed by a comma, and form1 always comes last, so the object needs no
  // trailing-comma repair.
  for (const forms::Control* c : game::allControls(g.f)) {
    appendControl(out, *c);
    out += ',';
  }
  out += "\"form1\":{\"backcolor\":";
  appendNumber(out, g.f.form1.BackColor);
  out += "}}}\n";
}

TraceWriter::TraceWriter(const std::string& path, const OutputFiles& files)
    : FileOutput(path, files, "Trace", "the trace", true) {
  // The threshold is only checked after a whole line is appended, so the extra room lets the
  // buffer pass kFlushAt by one line without growing.
  buf_.reserve(kFlushAt + 16384);
}

std::unique_ptr<TraceWriter> TraceWriter::open(const std::string& path, std::string& error,
                                               const OutputFiles& files) {
  auto t = std::make_unique<TraceWriter>(path, files);
  // When creation fails, the caller gets null and the reason is left in ERROR.
  if (!t->create(error)) return nullptr;
  return t;
}

TraceWriter::~TraceWriter() {
  // Anything still buffered would otherwise be lost when the writer goes away.
  flush();
}

void TraceWriter::event(const ClockEvent& e, const game::Game& g) {
  // Once the trace has failed, later events are dropped rather than buffered.
  if (failed()) return;
  appendTraceLine(buf_, e, g);
  if (buf_.size() >= kFlushAt) writeOut();
}

void TraceWriter::writeOut() {
  write(buf_);
  buf_.clear();
}

void TraceWriter::flush() {
  writeOut();
  flushFile();
}

std::string TraceWriter::stoppedLine(const std::string& reason) const {
  return "writing the trace to " + name() + " failed: " + reason;
}

}  // namespace session
