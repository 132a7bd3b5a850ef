// The command line, from one table of its options: the usage text, the parser and its messages,
// and the outputs' set-up and clash checks (outputs.h) all read the table (options.cpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "session/output.h"

namespace app {

struct Options {
  int scale = 0;  // 0: the largest that fits the screen
  bool fullscreen = false;
  int hz = 60;
  bool headless = false;
  std::string replay;
  // Watching: the moments --from and --to (as given: common/moment.h reads them) and the speed.
  std::string from, to, speed;
  std::string settings;  // the settings file; "" for the platform's own place
  int frameEvery = 1;
  bool help = false;
  bool version = false;
  // The outputs asked for: each output's option ("--trace") and the file given to it.
  std::map<std::string, std::string, std::less<>> outputs;
  // The file given to the output OPTION, or "" when it was not asked for.
  const std::string& output(std::string_view option) const;
};

// What an output's row opens: its writer readied to write to PATH, with what it needs besides
// its file (the frames' fonts and folder); its file is created later (session::Output::create),
// once every output is ready. Null, with a one-line reason, when it cannot be.
using OpenOutput = std::unique_ptr<session::Output> (*)(const std::string& path, const Options& o,
                                                        std::string& error);
// For an output that writes many files into a folder: the one of them, if any, that would be
// written over the file PATH.
using WritesOver = std::optional<std::filesystem::path> (*)(const std::filesystem::path& path,
                                                            const std::filesystem::path& folder);

struct OutputKind {
  OpenOutput open = nullptr;
  bool dashIsStandardOutput = false;  // "-" is standard output, not a file
  WritesOver writesOver = nullptr;    // a folder of files (the frames)
  const char* what = nullptr;         // a folder's files ("the frames"), in the clash messages
};

// One option: where its value goes (one of flag, number, text, output) and what the usage and
// the messages say of it.
struct Option {
  const char* name;             // "--trace"
  const char* alias = nullptr;  // "-h"
  const char* value = nullptr;  // the value's name in the usage ("OUT"); none for a switch
  const char* needs = nullptr;  // said when the value is missing ("a replay file")
  // Its own line in the usage, wrapped; an option with none and not in the forms is named on
  // the last line (--help, --version).
  const char* help = nullptr;
  bool inForms = false;  // shown in the usage's forms, above the options' lines
  bool Options::*flag = nullptr;
  int Options::*number = nullptr;
  int lo = 0, hi = 0;  // the number's range
  std::string Options::*text = nullptr;
  bool (*valid)(std::string_view) = nullptr;  // a text's check: it takes `needs`, or is refused
  OutputKind output = {};  // an output, when `open` is set: its file goes to Options::outputs
};

// Every option, in the order the usage and the messages list them; outputs are opened in it.
std::span<const Option> optionTable();

// Parses argv[1..]. On a bad option, a missing value or a value out of range: nullopt and a
// one-line message naming the option and what it accepts.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// The frames a run shows and writes, FROM to TO - 1, as --from and --to bound them in a replay
// of LENGTH frames, and the speed it is watched at.
struct Bounds {
  int64_t from = 0;
  int64_t to = 0;
  double speed = 1;
};
// Nothing, with a one-line reason naming the run's length, when --from or --to lies outside the
// run (or --to is not after --from).
std::optional<Bounds> runBounds(const Options& o, int64_t length, std::string& error);

// The usage text, for --help; fits an 80-column console.
std::string usage();

}  // namespace app
