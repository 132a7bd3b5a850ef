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

// The trace as an output: written in blocks of whole lines, and at every flush.
class TraceWriter : public FileOutput {
 public:
  // PATH "-" is standard output.
  TraceWriter(const std::string& path, const OutputFiles& files);
  // The same, created. Null, with a one-line reason, when it cannot be written.
  static std::unique_ptr<TraceWriter> open(const std::string& path, std::string& error,
                                           const OutputFiles& files);
  ~TraceWriter() override;  // writes out what is left

  void event(const ClockEvent& e, const game::Game& g) override;
  // Writes out what is buffered. A failed write stops the trace for good; a file is cut back
  // to its last whole line.
  void flush() override;

 private:
  std::string stoppedLine(const std::string& reason) const override;
  void writeOut();  // what is buffered, to the file
  std::string buf_;
};

}  // namespace session
