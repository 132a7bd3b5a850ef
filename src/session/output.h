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

// How an output is created or emptied for writing bytes: std::fopen(PATH, "wb") unless the
// program gives the platform's own, which never waits (platform/output_file.h). Null, with the
// reason in a few words, when it cannot.
using OpenOutput = FILE* (*)(const std::string& path, std::string& why);
FILE* openPlainly(const std::string& path, std::string& why);

// After a write failed part of the way: closes the file and cuts PATH back to its first WHOLE
// bytes, the whole lines, so that it still reads up to there.
void cutBack(File& file, const std::string& path, uint64_t whole);

}  // namespace session
