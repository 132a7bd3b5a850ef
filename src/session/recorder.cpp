#include "session/recorder.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>

namespace session {

std::unique_ptr<Recorder> Recorder::open(const std::string& path, std::string& error,
                                         const OutputFiles& files) {
  std::unique_ptr<Recorder> r(new Recorder());
  r->path_ = path;
  r->files_ = files;
  std::string why;
  r->file_.reset(files.open(path, why));
  if (!r->file_) {
    error = "cannot write the recording " + path + ": " + why;
    return nullptr;
  }
  // No buffer: each line goes out in one write as it happens, and nothing is left over to be
  // written later, past the point where a failed write cut the file.
  std::setvbuf(r->file_.get(), nullptr, _IONBF, 0);
  char header[80];
  const int n =
      std::snprintf(header, sizeof header, "munyope-replay 1\n# munyope %s\n", MUNYOPE_VERSION);
  r->line(header, n, 0);
  if (r->failed()) {
    error = "cannot write the recording " + path + ": " + r->reason();
    return nullptr;
  }
  return r;
}

void Recorder::line(const char* text, int n, int64_t frame) {
  if (failed()) return;
  errno = 0;
  if (std::fwrite(text, 1, static_cast<size_t>(n), file_.get()) == static_cast<size_t>(n)) {
    whole_ += static_cast<uint64_t>(n);
    lastFrame_ = frame;
    return;
  }
  errno_ = errno != 0 ? errno : EIO;
  // Part of the line may have gone out: cut it off, so that the file ends on a whole line.
  cutBack(file_, files_, whole_);
}

void Recorder::seed(uint32_t seed) {
  char buf[32];
  line(buf, std::snprintf(buf, sizeof buf, "seed %" PRIu32 "\n", seed), lastFrame_);
}

void Recorder::key(int64_t frame, bool down, int code) {
  char buf[48];
  line(buf,
       std::snprintf(buf, sizeof buf, "%" PRId64 " %s %d\n", frame, down ? "down" : "up", code),
       frame);
}

void Recorder::played(int64_t frame) {
  char buf[32];
  line(buf, std::snprintf(buf, sizeof buf, "%" PRId64 " played\n", frame), frame);
}

void Recorder::end(int64_t frame) {
  char buf[32];
  line(buf, std::snprintf(buf, sizeof buf, "%" PRId64 " end\n", frame), frame);
}

std::string Recorder::reason() const {
  return failed() ? std::strerror(errno_) : "";
}

std::string Recorder::error() const {
  return "recording to " + path_ + " stopped at frame " + std::to_string(lastFrame_) + ": " +
         reason() + "; the file plays back up to there";
}

}  // namespace session
