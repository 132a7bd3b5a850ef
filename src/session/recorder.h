// Recording a session as a replay file, line by line and written out as things happen, so that
// a session that ends abruptly still leaves a file that plays back up to that point.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "session/output.h"

namespace session {

class Recorder {
 public:
  // Creates PATH and writes the header. Null, with a one-line reason, when it cannot.
  static std::unique_ptr<Recorder> open(const std::string& path, std::string& error,
                                        const OutputFiles& files);
  void seed(uint32_t seed);
  void key(int64_t frame, bool down, int code);
  // How far the session has got: frames 0 to FRAME - 1 have been played. Written every second
  // or so, so that a session that is killed plays back to within a second of where it was.
  void played(int64_t frame);
  // The last line: playback stops when FRAME begins.
  void end(int64_t frame);

  // Once a line fails to write (a full disk), recording stops for good: the file is cut back
  // to its last whole line, so that it still plays back up to there.
  bool failed() const { return errno_ != 0; }
  // Why it stopped, in a few words ("No space left on device").
  std::string reason() const;
  // Once it has stopped, the one line that says so: where, why, and that the file plays back
  // up to there.
  std::string error() const;

 private:
  Recorder() = default;
  void line(const char* text, int n, int64_t frame);
  std::string path_;  // the name it was opened by
  OutputFiles files_{};
  File file_;
  int errno_ = 0;
  uint64_t whole_ = 0;     // the bytes of the whole lines written
  int64_t lastFrame_ = 0;  // the frame of the last whole line
};

}  // namespace session
