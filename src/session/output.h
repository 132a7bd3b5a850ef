// The session's outputs, the recording and the trace: files written line by line, which end on
// a whole line whatever happens to them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace session {

// An open output; standard output is never closed.
struct FileCloser {
  void operator()(FILE* f) const;
};
using File = std::unique_ptr<FILE, FileCloser>;

// How an output is opened and cut back: the platform's own (platform/output_file.h).
struct OutputFiles {
  // Creates or empties PATH for writing bytes. Null, with the reason in a few words, when it
  // cannot.
  FILE* (*open)(const std::string& path, std::string& why);
  // Cuts FILE back to its first SIZE bytes through the file itself, never by its name: the name
  // may be another file's by now. False when it cannot; a pipe or a device is left as it is.
  bool (*cut)(FILE* file, uint64_t size);
};

// After a write failed part of the way: cuts FILE back to its first WHOLE bytes, the whole
// lines, so that it still reads up to there, and closes it.
void cutBack(File& file, const OutputFiles& files, uint64_t whole);

}  // namespace session
