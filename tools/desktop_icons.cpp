// munyope-icons: writes the game's desktop icons as OUTDIR/NxN/apps/NAME.png, one for each size
// of the hicolor icon theme, for the build to install.
//
//   munyope-icons OUTDIR NAME
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "draw/desktop_icon.h"
#include "draw/png.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: munyope-icons OUTDIR NAME\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string name = argv[2];
  for (int size : draw::desktopIconSizes()) {
    const forms::Bitmap icon = draw::desktopIcon(size);
    const std::string side = std::to_string(size);
    const std::filesystem::path dir = out / (side + "x" + side) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string error;
    if (ec) {
      error = "cannot create " + dir.string() + ": " + ec.message();
    } else if (draw::writePng((dir / (name + ".png")).string(), icon.px.data(), icon.w, icon.h,
                              error)) {
      continue;
    }
    std::fprintf(stderr, "munyope-icons: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
