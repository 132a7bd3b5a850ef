// What a session writes as it runs: the recording, the trace, the frames, each an Output. Every
// output is handed the session's seeds, events and frames and takes what it writes; it is made
// in two steps (readied, then its file created) so that a start that fails leaves existing files
// as they were; and at its first failed write it stops for good, alone, and says so in one line
// and on the run time's sign. A file written line by line (FileOutput) ends on a whole line
// whatever happens to it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "session/clock.h"

namespace session {

class Output {
 public:
  virtual ~Output() = default;
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Creates or empties what it writes to; called only once every output of the run is ready.
  // False, with a one-line reason, when it cannot.
  virtual bool create(std::string& error) = 0;
  // The game has seeded its random source with SEED.
  virtual void seed(uint32_t /*seed*/) {}
  // The event procedure E has just returned, on G.
  virtual void event(const ClockEvent& /*e*/, const game::Game& /*g*/) {}
  // FRAME has run to its end on G (never a frame that the session ended inside).
  virtual void frameRun(int64_t /*frame*/, game::Game& /*g*/) {}
  // FRAME has run, but is not the output's to write: it ran before (a seek back), or lies
  // outside --from and --to. What the output keeps of the game goes on all the same.
  virtual void unseen(int64_t /*frame*/, game::Game& /*g*/) {}
  // Writes out what it holds, so that it can be followed as it goes.
  virtual void flush() {}
  // The session is over, NEXT the first frame that did not run: its last is written out.
  virtual void end(int64_t /*next*/) { flush(); }

  bool failed() const { return !error_.empty(); }
  // Once it has stopped: why, in a few words ("No space left on device"), its errno (0 when
  // there is none), and the one line that says where it stopped and what is left.
  const std::string& reason() const { return reason_; }
  int reasonNumber() const { return reasonNumber_; }
  const std::string& error() const { return error_; }
  // The run time's sign for it ("Trace stopped: No space left on device").
  std::string sign() const { return signName_ + " stopped: " + reason_; }

 protected:
  // SIGN_NAME: what its sign calls it ("Trace").
  explicit Output(std::string signName) : signName_(std::move(signName)) {}
  // Stops it for good, said by LINE; only its first failure counts.
  void stop(int number, std::string reason, std::string line);

 private:
  std::string signName_;
  std::string reason_, error_;
  int reasonNumber_ = 0;
};

// A session's outputs, in the order they are opened and handed things.
using Outputs = std::vector<std::unique_ptr<Output>>;

// An open file; standard output is never closed.
struct FileCloser {
  void operator()(FILE* f) const;
};
using File = std::unique_ptr<FILE, FileCloser>;

// How an output is opened and cut back: the platform's own (platform/output_file.h).
struct OutputFiles {
  // Creates or empties PATH for writing bytes. Null, with the reason in a few words, when it
  // cannot.
  FILE* (*open)(const std::string& path, std::string& why);
  // Cuts FILE back to its first SIZE bytes through the file itself, never by its name: the name
  // may be another file's by now. False when it cannot; a pipe or a device is left as it is.
  bool (*cut)(FILE* file, uint64_t size);
  // Why PATH could not be created or emptied now, told without touching it: its folder missing
  // or not writable, or it is a folder or a file that cannot be written. Nothing when it looks
  // writable, or when it is a pipe or a device, which only opening tells.
  std::optional<std::string> (*unwritable)(const std::string& path) = nullptr;
};

// An output written to one file in whole lines, each write sent at once. Once a write fails
// part of the way, the file is cut back to its last whole line, so that it still reads up to
// there, and closed.
class FileOutput : public Output {
 public:
  // Its name as given, or "standard output".
  const std::string& name() const { return name_; }
  // Whether create() would find the file writable, told without touching the file (a recording
  // made only when the player takes over is checked at the start): false, with the line
  // create() would give, when it would not.
  bool writable(std::string& error) const;

 protected:
  // NOUN names it in "cannot write the trace PATH"; with `dashIsStandardOutput` the PATH "-" is
  // standard output, which is never cut back.
  FileOutput(std::string path, const OutputFiles& files, std::string signName, std::string noun,
             bool dashIsStandardOutput = false);
  bool create(std::string& error) override;
  // Writes TEXT, whole lines, out. Nothing once it has failed.
  void write(std::string_view text);
  // Sends what the C library holds (standard output's buffer).
  void flushFile();
  // The one line that says it stopped, for REASON.
  virtual std::string stoppedLine(const std::string& reason) const = 0;
  // The line that says it cannot be created, for WHY: "cannot write the trace PATH: WHY".
  std::string cannotWrite(const std::string& why) const;

 private:
  void stopAfter(std::string_view written);
  std::string path_, name_, noun_;
  OutputFiles files_;
  bool standardOutput_ = false;
  File file_;
  uint64_t whole_ = 0;  // the bytes of the whole lines written
};

}  // namespace session
