// An output renamed while it is written and another file put under its name, then a write fails
// (the file-size limit, as a full disk): the output is cut back to its whole lines through the
// file the program has open, and the file now under its name is left whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/output_file.h"
#include "session/recorder.h"
#include "session/trace.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class RenamedOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("renamed-output-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (int n = 0; other_.size() < 14000; ++n) other_ += std::to_string(n) + " played\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The output goes on under a new name; another file takes its old one.
  void renameAndReplace() {
    fs::rename(path(), moved());
    std::ofstream(path(), std::ios::binary) << other_;
  }

  // Runs WRITE with the file size limited to LIMIT bytes; writes past it fail (SIGXFSZ ignored,
  // as the program ignores it).
  static void limited(rlim_t limit, const std::function<void()>& write) {
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    rlimit low = was;
    low.rlim_cur = limit;
    auto* const handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
    write();
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, handler);
  }

  void expectCutOnWholeLines(rlim_t limit) {
    const std::string now = contents(path());
    EXPECT_TRUE(now == other_) << "the file under the old name was touched: " << other_.size()
                               << " bytes, now " << now.size();
    const std::string cut = contents(moved());
    ASSERT_FALSE(cut.empty());
    EXPECT_LE(cut.size(), limit);
    EXPECT_EQ(cut.back(), '\n') << "the output ends in a cut line";
  }

  fs::path path() const { return dir_ / "out"; }
  fs::path moved() const { return dir_ / "out.moved"; }

 private:
  fs::path dir_;
  std::string other_;  // what the other file holds
};

TEST_F(RenamedOutput, TheRecordingIsCutThroughTheOpenFile) {
  std::string error;
  auto rec = session::Recorder::open(path().string(), error, platform::kOutputFiles);
  ASSERT_TRUE(rec) << error;
  rec->seed(7);
  renameAndReplace();
  constexpr rlim_t kLimit = 1000;  // not a whole number of lines: the last one is cut
  limited(kLimit, [&] {
    for (int frame = 1; frame < 1000 && !rec->failed(); ++frame) rec->key(frame, true, 90);
  });
  ASSERT_TRUE(rec->failed());
  EXPECT_EQ(rec->error().rfind("recording to " + path().string() + " stopped at frame ", 0), 0u)
      << rec->error();
  rec.reset();
  expectCutOnWholeLines(kLimit);
}

TEST_F(RenamedOutput, TheTraceIsCutThroughTheOpenFile) {
  std::string error;
  auto trace = session::TraceWriter::open(path().string(), error, platform::kOutputFiles);
  ASSERT_TRUE(trace) << error;
  game::Game g;
  const session::ClockEvent init{0, session::EventKind::init, 0, {}};
  trace->event(init, g);
  trace->flush();
  ASSERT_FALSE(trace->failed()) << trace->error();
  const rlim_t limit = fs::file_size(path()) * 5 / 2;  // two lines and a half
  renameAndReplace();
  limited(limit, [&] {
    for (int frame = 1; frame < 100 && !trace->failed(); ++frame) {
      trace->event({frame, session::EventKind::tick1, 0, {}}, g);
      trace->flush();
    }
  });
  ASSERT_TRUE(trace->failed());
  EXPECT_EQ(trace->error(), "writing the trace to " + path().string() + " failed: File too large");
  trace.reset();
  expectCutOnWholeLines(limit);
  const std::string cut = contents(moved());
  EXPECT_EQ(std::count(cut.begin(), cut.end(), '\n'), 2);  // init and the first tick, whole
  EXPECT_EQ(cut.find("}\n{\"frame\":1,"), cut.find('\n') - 1);
}

}  // namespace
