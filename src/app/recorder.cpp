/*
 * Writes a session as a replay file. open() creates the file and writes the header. Each later
 * line is written and flushed at once. The first write error is kept in errno_, and ok() reports
 * it.
 */
#include "recorder.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>

namespace app {

std::unique_ptr<Recorder> Recorder::open(const std::string& path, std::string& error) {
  std::unique_ptr<Recorder> r(new Recorder());
  r->path_ = path;
  r->file_ = std::fopen(path.c_str(), "wb");
  if (!r->file_) {
    error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  char header[80];
  const int n =
      std::snprintf(header, sizeof header, "munyope-replay 1\n# munyope %s\n", MUNYOPE_VERSION);
  r->line(header, n);
  // ok() turns the stored error into the message. Returning null drops the Recorder, whose
  // destructor closes the file.
  if (r->errno_ != 0) {
    r->ok(error);
    return nullptr;
  }
  return r;
}

Recorder::~Recorder() {
  if (file_) std::fclose(file_);
}

void Recorder::line(const char* text, int n) {
  // After a failure every later line is dropped, so errno_ keeps the cause of the first error.
  if (errno_ != 0) return;
  // Flushing every line leaves a readable file up to the last event. A failure that leaves errno
  // at 0 is stored as EIO, so errno_ stays nonzero.
  if (std::fwrite(text, 1, static_cast<size_t>(n), file_) != static_cast<size_t>(n) ||
      std::fflush(file_) != 0)
    errno_ = errno != 0 ? errno : EIO;
}

void Recorder::seed(uint32_t seed) {
  char buf[32];
  line(buf, std::snprintf(buf, sizeof buf, "seed %" PRIu32 "\n", seed));
}

void Recorder::key(int64_t frame, bool down, int code) {
  char buf[48];
  line(buf,
       std::snprintf(buf, sizeof buf, "%" PRId64 " %s %d\n", frame, down ? "down" : "up", code));
}

void Recorder::end(int64_t frame) {
  char buf[32];
  line(buf, std::snprintf(buf, sizeof buf, "%" PRId64 " end\n", frame));
}

bool Recorder::ok(std::string& error) const {
  if (errno_ == 0) return true;
  error = "writing the recording " + path_ + " failed: " + std::strerror(errno_);
  return false;
}

}  // namespace app
