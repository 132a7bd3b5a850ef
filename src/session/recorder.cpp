/*
 * Writes a session as replay text through FileOutput. create() adds the header once the file
 * exists; then seeds, key events, periodic `played` marks and the final `end` line each go out
 * through line(), which notes the frame of every whole line written.
 */
#include "session/recorder.h"

#include <cinttypes>

#include "session/replay.h"

namespace session {

std::unique_ptr<Recorder> Recorder::open(const std::string& path, std::string& error,
                                         const OutputFiles& files) {
  auto r = std::make_unique<Recorder>(path, files);
  if (!r->create(error)) return nullptr;
  return r;
}

bool Recorder::create(std::string& error) {
  if (!FileOutput::create(error)) return false;
  char header[80];
  const int n =
      std::snprintf(header, sizeof header, "munyope-replay 1\n# munyope %s\n", MUNYOPE_VERSION);
  line(header, n, 0);
  if (!failed()) return true;
  error = cannotWrite(reason());
  return false;
}

// lastFrame_ moves only when a line goes out whole, so stoppedLine names the frame of the last
// line still in the file.
void Recorder::line(const char* text, int n, int64_t frame) {
  if (failed()) return;
  write({text, static_cast<size_t>(n)});
  if (!failed()) lastFrame_ = frame;
}

void Recorder::seed(uint32_t seed) {
  char buf[32];
  // A seed has no frame of its own, so lastFrame_ is kept as it was.
  line(buf, std::snprintf(buf, sizeof buf, "seed %" PRIu32 "\n", seed), lastFrame_);
}

void Recorder::event(const ClockEvent& e, const game::Game&) {
  if (isKey(e.kind)) key(e.frame, e.kind == EventKind::keyDown, e.code);
}

void Recorder::key(int64_t frame, bool down, int code) {
  char buf[48];
  line(buf,
       std::snprintf(buf, sizeof buf, "%" PRId64 " %s %d\n", frame, down ? "down" : "up", code),
       frame);
}

void Recorder::frameRun(int64_t frame, game::Game&) {
  // With markEvery_ 60 and marked_ 0, frame 59 gives 60 - 0 >= 60, writing "60 played" and setting
  // marked_ to 60; the next mark follows frame 119.
  if (markEvery_ > 0 && frame + 1 - marked_ >= markEvery_) played(marked_ = frame + 1);
}

void Recorder::played(int64_t frame) {
  char buf[32];
  line(buf, std::snprintf(buf, sizeof buf, "%" PRId64 " played\n", frame), frame);
}

void Recorder::watched(const Replay& replay, size_t seeds, size_t keys) {
  // Counts beyond the replay's own sizes are clipped to what it holds.
  for (size_t k = 0; k < seeds && k < replay.seeds.size(); ++k) seed(replay.seeds[k]);
  for (size_t k = 0; k < keys && k < replay.keys.size(); ++k)
    key(replay.keys[k].frame, replay.keys[k].down, replay.keys[k].code);
}

// The last line: playback stops when NEXT begins.
void Recorder::end(int64_t next) {
  char buf[32];
  line(buf, std::snprintf(buf, sizeof buf, "%" PRId64 " end\n", next), next);
}

std::string Recorder::stoppedLine(const std::string& reason) const {
  return "recording to " + name() + " stopped at frame " + std::to_string(lastFrame_) + ": " +
         reason + "; the file plays back up to there";
}

}  // namespace session
