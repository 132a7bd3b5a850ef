#include "draw/png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "common/file_path.h"

namespace draw {

namespace {

// libpng's errors end up in one line of ours: the system's reason when a write failed, else
// libpng's own words. Nothing is printed by libpng itself.
[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
  auto* reason = static_cast<std::string*>(png_get_error_ptr(png));
  *reason = errno != 0 ? std::strerror(errno) : message;
  png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void flushNothing(png_structp) {}  // fclose flushes a file; memory needs none

// Sends the encoded bytes wherever `write` puts them (a file, memory). False, with libpng's or
// the system's reason, on failure.
bool encode(png_rw_ptr write, void* io, const uint32_t* argb, int w, int h, std::string& reason) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, onPngError, onPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    reason = "out of memory";
    return false;
  }
  std::vector<unsigned char> row(static_cast<size_t>(w) * 4);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, io, write, flushNothing);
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
  return true;
}

void writeToFile(png_structp png, png_bytep data, png_size_t size) {
  if (std::fwrite(data, 1, size, static_cast<FILE*>(png_get_io_ptr(png))) != size)
    png_error(png, "write error");
}

void writeToMemory(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

bool writeOpened(common::File file, const std::string& path, const uint32_t* argb, int w, int h,
                 std::string& error) {
  std::string reason;
  if (!encode(writeToFile, file.get(), argb, w, h, reason)) {
    error = "cannot write " + path + ": " + reason;
    return false;
  }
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
  common::File file(common::openFile(path, "wb"));
  if (!file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  if (writeOpened(std::move(file), path, argb, w, h, error)) return true;
  // A picture cut short (a full disk) is no picture: nothing is left of it. A device or a link
  // that stood there is left alone.
  std::error_code ec;
  const std::filesystem::path made = common::pathOf(path);
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(made, ec)))
    std::filesystem::remove(made, ec);
  return false;
}

std::vector<unsigned char> encodePng(const uint32_t* argb, int w, int h) {
  std::vector<unsigned char> out;
  std::string reason;
  if (!encode(writeToMemory, &out, argb, w, h, reason))
    throw std::runtime_error("cannot encode a PNG: " + reason);
  return out;
}

}  // namespace draw
