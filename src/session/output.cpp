#include "session/output.h"

#include <cerrno>
#include <cstring>

namespace session {

void Output::stop(int number, std::string reason, std::string line) {
  if (failed()) return;
  reasonNumber_ = number;
  reason_ = std::move(reason);
  error_ = std::move(line);
}

void FileCloser::operator()(FILE* f) const {
  if (f != stdout) std::fclose(f);
}

FileOutput::FileOutput(std::string path, const OutputFiles& files, std::string signName,
                       std::string noun, bool dashIsStandardOutput)
    : Output(std::move(signName)),
      path_(std::move(path)),
      noun_(std::move(noun)),
      files_(files),
      standardOutput_(dashIsStandardOutput && path_ == "-") {
  name_ = standardOutput_ ? "standard output" : path_;
}

std::string FileOutput::cannotWrite(const std::string& why) const {
  return "cannot write " + noun_ + " " + path_ + ": " + why;
}

bool FileOutput::writable(std::string& error) const {
  if (standardOutput_ || !files_.unwritable) return true;
  const auto why = files_.unwritable(path_);
  if (why) error = cannotWrite(*why);
  return !why;
}

bool FileOutput::create(std::string& error) {
  if (standardOutput_) {
    file_.reset(stdout);
    return true;
  }
  std::string why;
  file_.reset(files_.open(path_, why));
  if (!file_) {
    error = cannotWrite(why);
    return false;
  }
  // No buffer of the file's own: each write goes out whole as it is made, so that after a
  // failed one it is known how much the file holds, and nothing is left over to be written
  // later, past the point where the file was cut.
  std::setvbuf(file_.get(), nullptr, _IONBF, 0);
  return true;
}

void FileOutput::write(std::string_view text) {
  if (failed() || !file_ || text.empty()) return;
  errno = 0;
  const size_t written = std::fwrite(text.data(), 1, text.size(), file_.get());
  if (written == text.size()) {
    whole_ += written;
    return;
  }
  stopAfter(text.substr(0, written));
}

void FileOutput::flushFile() {
  if (failed() || !file_) return;
  errno = 0;
  if (std::fflush(file_.get()) != 0 || std::ferror(file_.get())) stopAfter({});
}

void FileOutput::stopAfter(std::string_view written) {
  const int number = errno != 0 ? errno : EIO;
  stop(number, std::strerror(number), stoppedLine(std::strerror(number)));
  if (standardOutput_) return;  // a pipe or a terminal has nothing to cut back
  // Part of a line may have gone out: cut it off, so that the file ends on a whole line.
  const size_t lastLine = written.rfind('\n');
  if (lastLine != std::string_view::npos) whole_ += lastLine + 1;
  files_.cut(file_.get(), whole_);  // should it fail, the line's start stays: the reader says so
  file_.reset();
}

}  // namespace session
