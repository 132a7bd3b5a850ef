// A replay with no window and no waiting: the trace and PNG frames, as fast as it goes.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/outputs.h"
#include "app/report.h"
#include "app/run.h"
#include "common/file_path.h"
#include "draw/compose.h"
#include "draw/png.h"
#include "platform/console.h"
#include "platform/font_lookup.h"
#include "platform/output_file.h"
#include "session/session.h"

namespace app {

namespace {

// Writes every N-th frame as DIR/frame-000123.png.
class FrameWriter {
 public:
  FrameWriter(draw::Text& text, std::string dir, int every)
      : composer_(text), dir_(std::move(dir)), every_(every) {}

  draw::Composer& composer() { return composer_; }

  bool after(const game::Game& g, int64_t frame, std::string& error) {
    if (frame % every_ != 0) return true;
    composer_.compose(g.f, picture_);
    return draw::writePng(dir_ + "/" + frameFileName(frame), picture_.px.data(), draw::Frame::W,
                          draw::Frame::H, error);
  }

 private:
  draw::Composer composer_;
  draw::Frame picture_;
  std::string dir_;
  int every_;
};

}  // namespace

int runHeadless(const Options& o) {
  session::Replay replay;
  std::string error;
  if (!session::loadReplay(o.replay, replay, error)) return fail(2, error);
  if (!replay.cutShort.empty()) note(replay.cutShort);

  std::unique_ptr<draw::Text> text;
  std::unique_ptr<FrameWriter> frames;
  if (!o.frames.empty()) {
    if (!(text = platform::openText(error))) return fail(1, error);
    std::error_code ec;
    std::filesystem::create_directories(common::pathOf(o.frames), ec);
    if (ec) return fail(1, "cannot make the folder " + o.frames + " for frames: " + ec.message());
    frames = std::make_unique<FrameWriter>(*text, o.frames, o.frameEvery);
  }
  // The trace is created only now, when nothing is left that could stop the run from starting.
  std::unique_ptr<session::TraceWriter> trace;
  if (!o.trace.empty() &&
      !(trace = session::TraceWriter::open(o.trace, error, platform::kOutputFiles)))
    return fail(1, error);

  auto g = std::make_unique<game::Game>();
  session::Session::Hooks hooks;  // the box is answered at once; no frame passes
  if (frames) hooks.settle = [&frames](game::Form& f) { frames->composer().settleWindowText(f); };
  session::Session run(*g, std::move(hooks), &replay, {}, nullptr, trace.get());
  run.start();
  while (!run.over()) {
    const int64_t frame = run.next();
    run.step();
    if (run.noSeedLeft()) break;          // that frame never ran to its end: no picture of it
    if (trace && trace->failed()) break;  // said below: no point running on
    if (frames && !frames->after(*g, frame, error)) return fail(1, error);
  }
  if (trace && !trace->flush(error)) {
    // Whoever reads the trace has read all they wanted: no fault of the run's.
    if (platform::readerGone(trace->reasonNumber())) return 0;
    return fail(1, error);
  }
  if (const auto frame = run.noSeedLeft())
    return fail(2, session::noSeedLeftMessage(o.replay, *frame));
  return 0;
}

}  // namespace app
