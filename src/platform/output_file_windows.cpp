// Opening the outputs on Windows: opening a named pipe that no program serves fails at once,
// so nothing here waits. A file is held by locking one byte far past any end it will have, so
// that another program can still read it (a recording being watched) but not take it over.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "common/file_path.h"
#include "platform/output_file.h"

namespace platform {

bool pipeWithoutReader(const std::string&) {
  return false;
}

bool cutOutput(FILE* file, uint64_t size) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK) return false;
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  return SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
}

bool sameExistingFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

std::optional<std::string> unwritableOutput(const std::string& path) {
  const std::filesystem::path p = common::pathOf(path);
  const DWORD attributes = GetFileAttributesW(p.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    // _wopen refuses a folder and a read-only file alike.
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
      return std::strerror(EACCES);
    return std::nullopt;
  }
  // A folder on the way is missing; a name that opens no file (a pipe) is left for opening.
  if (GetLastError() == ERROR_PATH_NOT_FOUND) return std::strerror(ENOENT);
  return std::nullopt;
}

FILE* openOutput(const std::string& path, std::string& why) {
  // Not emptied yet: only once the lock shows that no other program is writing it. Opened
  // shared, as fopen opens, so that the file can be read meanwhile.
  const int fd =
      _wopen(common::pathOf(path).c_str(), _O_WRONLY | _O_CREAT | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    why = std::strerror(errno);
    return nullptr;
  }
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (GetFileType(handle) == FILE_TYPE_DISK) {
    OVERLAPPED past{};
    past.Offset = 0xfffffffe;
    past.OffsetHigh = 0x7fffffff;
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &past)) {
      why = GetLastError() == ERROR_LOCK_VIOLATION ? kWrittenByAnother : "cannot lock the file";
      _close(fd);
      return nullptr;
    }
    if (_chsize_s(fd, 0) != 0) {
      why = std::strerror(errno);
      _close(fd);
      return nullptr;
    }
  }
  FILE* file = _fdopen(fd, "wb");
  if (!file) {
    why = std::strerror(errno);
    _close(fd);
  }
  return file;
}

}  // namespace platform
