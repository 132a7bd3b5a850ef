// munyope-icons: writes the game's desktop icons as OUTDIR/NxN/apps/NAME.png, one for each size
// of the hicolor icon theme, for the build to install; with --ico, the same sizes as one Windows
// icon file, for the Windows programs' resources; with --web, the page's icons for installing
// it as an app, OUTDIR/icon-N.png and OUTDIR/maskable-N.png at each size browsers ask for.
//
//   munyope-icons OUTDIR NAME
//   munyope-icons --ico FILE.ico
//   munyope-icons --web OUTDIR
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "draw/desktop_icon.h"
#include "draw/png.h"

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

std::string writeIco(const std::string& path) {
  const std::vector<unsigned char> bytes = draw::windowsIconFile();
  errno = 0;
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
      std::fclose(file.release()) == 0)
    return "";
  return "cannot write " + path + ": " + std::strerror(errno != 0 ? errno : EIO);
}

std::string writeTheme(const std::filesystem::path& out, const std::string& name) {
  for (int size : draw::desktopIconSizes()) {
    const forms::Bitmap icon = draw::desktopIcon(size);
    const std::string side = std::to_string(size);
    const std::filesystem::path dir = out / (side + "x" + side) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return "cannot create " + dir.string() + ": " + ec.message();
    std::string error;
    if (!draw::writePng((dir / (name + ".png")).string(), icon.px.data(), icon.w, icon.h, error))
      return error;
  }
  return "";
}

std::string writeWeb(const std::filesystem::path& out) {
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) return "cannot create " + out.string() + ": " + ec.message();
  for (int size : draw::webAppIconSizes()) {
    const std::string side = std::to_string(size);
    for (const auto& [kind, icon] : {std::pair{"icon-", draw::webAppIcon(size)},
                                     std::pair{"maskable-", draw::maskableIcon(size)}}) {
      std::string error;
      if (!draw::writePng((out / (kind + side + ".png")).string(), icon.px.data(), icon.w, icon.h,
                          error))
        return error;
    }
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: munyope-icons OUTDIR NAME\n       munyope-icons --ico FILE.ico\n"
                 "       munyope-icons --web OUTDIR\n");
    return 2;
  }
  const std::string error = std::strcmp(argv[1], "--ico") == 0   ? writeIco(argv[2])
                            : std::strcmp(argv[1], "--web") == 0 ? writeWeb(argv[2])
                                                                 : writeTheme(argv[1], argv[2]);
  if (error.empty()) return 0;
  std::fprintf(stderr, "munyope-icons: %s\n", error.c_str());
  return 1;
}
