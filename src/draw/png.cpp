#include "draw/png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace draw {

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

// libpng's errors end up in one line of ours: the system's reason when a write failed, else
// libpng's own words. Nothing is printed by libpng itself.
[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
  auto* reason = static_cast<std::string*>(png_get_error_ptr(png));
  *reason = errno != 0 ? std::strerror(errno) : message;
  png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

bool writeOpened(std::unique_ptr<FILE, FileCloser> file, const std::string& path,
                 const uint32_t* argb, int w, int h, std::string& error) {
  std::string reason;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, onPngError, onPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory writing " + path;
    return false;
  }
  std::vector<unsigned char> row(static_cast<size_t>(w) * 4);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "cannot write " + path + ": " + reason;
    return false;
  }
  png_init_io(png, file.get());
  // Frames are written often: speed beats size. Flat-coloured game frames compress well
  // without row filters.
  png_set_compression_level(png, 1);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t p = argb[static_cast<size_t>(y) * w + x];
      row[x * 4 + 0] = static_cast<unsigned char>(p >> 16);
      row[x * 4 + 1] = static_cast<unsigned char>(p >> 8);
      row[x * 4 + 2] = static_cast<unsigned char>(p);
      row[x * 4 + 3] = static_cast<unsigned char>(p >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // What is still buffered goes out now: a full disk may only show here.
  errno = 0;
  if (std::fclose(file.release()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  return true;
}

}  // namespace

bool writePng(const std::string& path, const uint32_t* argb, int w, int h, std::string& error) {
  errno = 0;
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  if (writeOpened(std::move(file), path, argb, w, h, error)) return true;
  // A picture cut short (a full disk) is no picture: nothing is left of it. A device or a link
  // that stood there is left alone.
  std::error_code ec;
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)))
    std::filesystem::remove(path, ec);
  return false;
}

}  // namespace draw
