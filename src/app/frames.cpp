/*
 * Writes the game window as PNG files into a folder and says which frame file a given path would
 * be written over. openFrames opens the fonts, makes the folder and hands both to a FrameWriter, a
 * session output that composes and writes the frames the step selects. frameOver serves the clash
 * checks: it finds a path named like a frame in the folder, or a frame there that is linked to the
 * path.
 */
#include "app/frames.h"

#include <cstdio>

#include "app/outputs.h"
#include "common/file_path.h"
#include "draw/compose.h"
#include "draw/png.h"
#include "platform/file_names.h"
#include "platform/font_lookup.h"

namespace app {

namespace fs = std::filesystem;

namespace {

class FrameWriter : public session::Output {
 public:
  FrameWriter(std::unique_ptr<draw::Text> text, std::string dir, int every)
      : Output("Frames"),
        text_(std::move(text)),
        composer_(*text_),
        dir_(std::move(dir)),
        every_(every) {}

  // The folder was made when the frames were readied; each frame makes its own file.
  bool create(std::string&) override { return true; }

  // Text that a picture box covered is gone from the window, written or not.
  void unseen(int64_t, game::Game& g) override { composer_.settleWindowText(g.f); }

  void frameRun(int64_t frame, game::Game& g) override {
    composer_.settleWindowText(g.f);
    // Settling comes before this skip, so the composer follows every frame, not only the written
    // ones; with every_ 3, frames 0, 3 and 6 are written and 1, 2, 4 and 5 are not.
    if (frame % every_ != 0) return;
    composer_.compose(g.f, picture_);
    const std::string path = dir_ + "/" + frameFileName(frame);
    std::string error;
    if (draw::writePng(path, picture_.px.data(), draw::Frame::W, draw::Frame::H, error)) return;
    // When writePng's error starts with its usual prefix, the short reason drops it; the full
    // error still goes as the third argument.
    const std::string said = "cannot write " + path + ": ";  // how writePng begins its line
    stop(0, error.starts_with(said) ? error.substr(said.size()) : error, error);
  }

 private:
  std::unique_ptr<draw::Text> text_;
  draw::Composer composer_;
  draw::Frame picture_;
  std::string dir_;
  int every_;
};

// Whether NAME is one that the frames are written under: "frame-000123.png", as the platform
// compares names.
bool isFrameName(const std::string& name) {
  constexpr size_t kDigitsAt = 6;  // after "frame-"
  size_t end = kDigitsAt;
  while (end < name.size() && end < kDigitsAt + 18 && name[end] >= '0' && name[end] <= '9') ++end;
  if (end == kDigitsAt) return false;
  return platform::sameFileName(name,
                                frameFileName(std::stoll(name.substr(kDigitsAt, end - kDigitsAt))));
}

}  // namespace

std::string frameFileName(int64_t frame) {
  char name[32];
  // The frame number is padded to six digits at least, so frame 1234567 becomes
  // "frame-1234567.png".
  std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(frame));
  return name;
}

std::unique_ptr<session::Output> openFrames(const std::string& dir, const Options& o,
                                            std::string& error) {
  auto text = platform::openText(error);
  if (!text) return nullptr;
  std::error_code ec;
  fs::create_directories(common::pathOf(dir), ec);
  if (ec) {
    error = "cannot make the folder " + dir + " for frames: " + ec.message();
    return nullptr;
  }
  return std::make_unique<FrameWriter>(std::move(text), dir, o.frameEvery);
}

std::optional<fs::path> frameOver(const fs::path& path, const fs::path& frames) {
  if (isFrameName(common::textOf(path.filename())) && sameFile(folderOf(path), frames)) return path;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(frames, ec)) {
    std::error_code ignored;
    // Only symbolic links and files with several hard links are compared; a failed query counts as
    // no link.
    const bool link = e.is_symlink(ignored) || e.hard_link_count(ignored) > 1;
    if (link && isFrameName(common::textOf(e.path().filename())) && sameFile(e.path(), path))
      return e.path();
  }
  return std::nullopt;
}

}  // namespace app
