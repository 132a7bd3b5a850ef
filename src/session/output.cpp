#include "session/output.h"

namespace session {

void FileCloser::operator()(FILE* f) const {
  if (f != stdout) std::fclose(f);
}

void cutBack(File& file, const OutputFiles& files, uint64_t whole) {
  files.cut(file.get(), whole);  // should it fail, the line's start stays: the reader says so
  file.reset();
}

}  // namespace session
