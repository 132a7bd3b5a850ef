// Recording a session as a replay file, line by line and written out as things happen, so that
// a session that ends abruptly still leaves a file that plays back up to that point.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "session/output.h"

namespace session {

struct Replay;

class Recorder : public FileOutput {
 public:
  // Records to PATH. Given the clock's FRAMES_PER_SECOND, it notes every second how far the
  // session has got (played); given none, only at the end.
  Recorder(const std::string& path, const OutputFiles& files, int framesPerSecond = 0)
      : FileOutput(path, files, "Recording", "the recording"), markEvery_(framesPerSecond) {}
  // Creates PATH and writes the header. Null, with a one-line reason, when it cannot.
  static std::unique_ptr<Recorder> open(const std::string& path, std::string& error,
                                        const OutputFiles& files);

  bool create(std::string& error) override;
  void seed(uint32_t seed) override;
  void event(const ClockEvent& e, const game::Game& g) override;
  void frameRun(int64_t frame, game::Game& g) override;
  void end(int64_t next) override;

  void key(int64_t frame, bool down, int code);
  // How far the session has got: frames 0 to FRAME - 1 have been played. Written every second
  // or so, so that a session that is killed plays back to within a second of where it was.
  void played(int64_t frame);
  // A watched run taken over: its first SEEDS seeds and KEYS key lines of REPLAY, the part
  // watched, as the new run's first part.
  void watched(const Replay& replay, size_t seeds, size_t keys);

  // Once a line fails to write (a full disk), recording stops for good: the file is cut back
  // to its last whole line, so that it still plays back up to there; error() says where.

 private:
  std::string stoppedLine(const std::string& reason) const override;
  void line(const char* text, int n, int64_t frame);
  int64_t markEvery_;
  int64_t marked_ = 0;     // the frame of the last `played` line
  int64_t lastFrame_ = 0;  // the frame of the last whole line
};

}  // namespace session
