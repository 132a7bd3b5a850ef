#include "session/output.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/file_path.h"

namespace session {

void FileCloser::operator()(FILE* f) const {
  if (f != stdout) std::fclose(f);
}

FILE* openPlainly(const std::string& path, std::string& why) {
  FILE* f = common::openFile(path, "wb");
  if (!f) why = std::strerror(errno);
  return f;
}

void cutBack(File& file, const std::string& path, uint64_t whole) {
  file.reset();
  std::error_code ignored;
  std::filesystem::resize_file(path, whole, ignored);
}

}  // namespace session
