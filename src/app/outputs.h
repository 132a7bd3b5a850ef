// The outputs the options ask for: checked against the replay and each other, opened the same
// way for both runs, and said the same way when one stops.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/options.h"
#include "session/output.h"

namespace app {

// Whether A and B are one file: the same file by two paths, a hard or symbolic link to it, one
// pipe by two names (/dev/stdin and the pipe it is), or two paths that would create the same
// new file (names compared as the platform compares them).
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);
// The folder P's file is in ("." for a bare name).
std::filesystem::path folderOf(const std::filesystem::path& p);

// The one-line reason when an output (--record, --trace, --frames...) is the replay file, the
// same file as another output, a device's name (aux.replay on Windows) or a stream of a file
// (game.replay::$DATA on Windows), or what a folder's files would be written over; nothing when
// each has a file of its own. Standard output (-) is never the same file as a named one, and a
// device such as /dev/null is no file to destroy.
std::optional<std::string> outputClash(const Options& o);

// The one-line reason when an output written to one file cannot be opened without waiting: a
// named pipe that nothing reads yet.
std::optional<std::string> outputThatWaits(const Options& o);

// The outputs the options ask for, in the table's order: each readied first, then each created,
// so that a start that fails leaves every existing file as it was. Nothing, with the one-line
// reason, when one cannot be.
std::optional<session::Outputs> openOutputs(const Options& o, std::string& error);

// How a run answers an output that stops (a full disk, a reader gone), one piece for both
// runs, given to the session as its outputStopped hook. Each that is said sets the run's STATUS
// to 1. In a window the game plays on: each output that stops is said at once in its one line
// and on the run time's sign. A headless run has no point running on: it stops at the first,
// which alone is said; a reader that has read all it wanted (| head) is no fault of the run's,
// and is said not at all.
class OutputStopped {
 public:
  // A window's run: SIGN shows a sign's text over the game.
  static OutputStopped playOn(int& status, std::function<void(const std::string&)> sign);
  // A headless run: STOP ends the session.
  static OutputStopped stopRun(int& status, std::function<void()> stop);

  void operator()(const session::Output& out);
  // Whether an output has stopped the run.
  bool stoppedRun() const { return stopped_ && stop_; }

 private:
  explicit OutputStopped(int& status) : status_(status) {}
  int& status_;
  std::function<void(const std::string&)> sign_;
  std::function<void()> stop_;
  bool stopped_ = false;  // an output has stopped
};

}  // namespace app
