// The frames: the window as PNG files in a folder, every N-th frame, composed whole as the
// window would show it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "session/output.h"

namespace app {

// The name of frame FRAME's picture in the --frames folder: "frame-000123.png".
std::string frameFileName(int64_t frame);

// The frames readied to be written into the folder DIR, every o.frameEvery-th frame: the fonts
// found and opened, the folder made (which leaves every existing file as it was). Null, with a
// one-line reason, when either cannot be.
std::unique_ptr<session::Output> openFrames(const std::string& dir, const Options& o,
                                            std::string& error);

// The frame in the folder FRAMES that would be written over PATH, if any: PATH named like a
// frame there, or a frame already there that is PATH by another name (a link to it).
std::optional<std::filesystem::path> frameOver(const std::filesystem::path& path,
                                               const std::filesystem::path& frames);

}  // namespace app
