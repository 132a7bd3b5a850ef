// The state trace: one JSON object a line after every event procedure, with every game
// variable, the timers and every control, for tests and tools.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "game/game.h"
#include "session/clock.h"
#include "session/output.h"

namespace session {

// A number as the trace writes it: a whole value as an integer (-0 as 0), any other in the
// shortest form that reads back to the same double.
void appendNumber(std::string& out, double v);
// A JSON string, quotes included; UTF-8 passes through, control characters are escaped.
void appendString(std::string& out, std::string_view s);
// The trace line (with its newline) for the event E that has just run on G.
void appendTraceLine(std::string& out, const ClockEvent& e, const game::Game& g);

class TraceWriter {
 public:
  // PATH "-" is standard output. Null, with a one-line reason, when it cannot be written.
  static std::unique_ptr<TraceWriter> open(const std::string& path, std::string& error,
                                           const OutputFiles& files);
  ~TraceWriter();  // writes out what is left

  void write(const ClockEvent& e, const game::Game& g);
  // Whether a write has failed already (a full disk, a closed pipe). The trace stops there for
  // good; a file is cut back to its last whole line.
  bool failed() const { return errno_ != 0; }
  // Why it stopped, in a few words ("No space left on device"), and as its errno.
  std::string reason() const;
  int reasonNumber() const { return errno_; }
  // Writes out what is buffered. False, with a one-line reason, if anything failed to write.
  bool flush(std::string& error);

 private:
  TraceWriter() = default;
  void writeOut();  // what is buffered, to the file
  void stop(size_t written);
  std::string path_;  // the name it was opened by
  OutputFiles files_{};
  File file_;
  bool owned_ = false;  // a file of its own, not standard output
  int errno_ = 0;       // the reason of the first failed write
  uint64_t whole_ = 0;  // the bytes of the whole lines written to a file
  std::string buf_;
};

}  // namespace session
