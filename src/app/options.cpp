#include "app/options.h"

#include <charconv>
#include <system_error>
#include <type_traits>

#include "app/frames.h"
#include "common/file_path.h"
#include "common/moment.h"
#include "platform/output_file.h"
#include "session/recorder.h"
#include "session/trace.h"

namespace app {

namespace {

// An output written to one file: nothing to ready before its file is created. A writer that
// keeps time in seconds (the recording's marks) is given the clock's frames per second.
template <class Writer>
std::unique_ptr<session::Output> fileOutput(const std::string& path, const Options& o,
                                            std::string&) {
  if constexpr (std::is_constructible_v<Writer, const std::string&, const session::OutputFiles&,
                                        int>)
    return std::make_unique<Writer>(path, platform::kOutputFiles, o.hz);
  else
    return std::make_unique<Writer>(path, platform::kOutputFiles);
}

// A time before the start ("-5") is a moment too, for the message that names the run's length.
bool isMoment(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return common::momentFrame(text, 1000).has_value();
}

bool isSpeed(std::string_view text) {
  return common::speedOf(text).has_value();
}

constexpr const char* kMomentNeeds = "a time: seconds 83.5, 1:23.5 or a frame f4980";

// Every option, in the order the usage and the messages list them. The outputs are opened in it
// too: a recording that cannot be made leaves an existing trace untouched.
// clang-format off
constexpr Option kOptions[] = {
    {.name = "--record", .value = "FILE", .needs = "a file to record to", .inForms = true,
     .output = {.open = fileOutput<session::Recorder>}},
    {.name = "--replay", .value = "FILE", .needs = "a replay file", .inForms = true,
     .text = &Options::replay},
    {.name = "--headless", .inForms = true, .flag = &Options::headless},
    {.name = "--from", .value = "TIME", .needs = kMomentNeeds,
     .help = "with --replay: start at TIME (83.5, 1:23.5 or f4980)",
     .text = &Options::from, .valid = isMoment},
    {.name = "--to", .value = "TIME", .needs = kMomentNeeds,
     .help = "stop at TIME; headless, both bound what is written",
     .text = &Options::to, .valid = isMoment},
    {.name = "--speed", .value = "X", .needs = "a speed: 0.25, 0.5, 1, 2, 4 or 8",
     .help = "watch at X times the speed: 0.25, 0.5, 1, 2, 4 or 8",
     .text = &Options::speed, .valid = isSpeed},
    {.name = "--trace", .value = "OUT", .needs = "a file, or - for standard output",
     .help = "the state trace as JSON Lines to OUT (- for standard\noutput), in the window too",
     .output = {.open = fileOutput<session::TraceWriter>, .dashIsStandardOutput = true}},
    {.name = "--frames", .value = "DIR", .needs = "a folder for PNG frames",
     .help = "the window as DIR/frame-000123.png, every frame",
     .output = {.open = openFrames, .writesOver = frameOver, .what = "the frames"}},
    {.name = "--frame-every", .value = "N",
     .help = "with --frames: every N-th frame only, 1..1000000",
     .number = &Options::frameEvery, .lo = 1, .hi = 1000000},
    {.name = "--scale", .value = "N",
     .help = "window scale 1..8 (default: the largest that fits)",
     .number = &Options::scale, .lo = 1, .hi = 8},
    {.name = "--fullscreen",
     .help = "start in fullscreen (F11 or Alt+Enter switches)",
     .flag = &Options::fullscreen},
    {.name = "--settings", .value = "FILE", .needs = "a settings file",
     .help = "keep the settings in FILE, not the usual settings.ini",
     .text = &Options::settings},
    {.name = "--hz", .value = "N",
     .help = "frames per second of the game clock, 1..1000 (default 60)",
     .number = &Options::hz, .lo = 1, .hi = 1000},
    {.name = "--help", .alias = "-h", .flag = &Options::help},
    {.name = "--version", .flag = &Options::version},
};
// clang-format on

constexpr const char* kForms =
    "usage: munyope                  play in a window\n"
    "       munyope FILE             watch the replay FILE (as --replay FILE does)\n"
    "       munyope --record FILE    play, and record the session to FILE\n"
    "       munyope --replay FILE    watch FILE in the window at normal speed\n"
    "       munyope --headless --replay FILE [--trace OUT] [--frames DIR]\n"
    "                                run FILE with no window, as fast as it can\n";

constexpr const char* kKeys =
    "Keys: arrows fly, Z fires, P or Pause pauses, F11 or Alt+Enter fullscreen; a\n"
    "pad's d-pad or stick flies, A fires. F1 (title card or paused) chooses keys,\n"
    "kept in settings.ini in $XDG_CONFIG_HOME/munyope (else ~/.config/munyope),\n"
    "%APPDATA%\\munyope on Windows. Watching: P or Space pauses, . and , step,\n"
    "arrows go 5 s, Home, End and 0-9 jump, up/down set the speed, T takes over.\n";

// "--hz N", "--fullscreen".
std::string named(const Option& row) {
  return row.value ? std::string(row.name) + " " + row.value : row.name;
}

std::string range(const Option& row) {
  return "a whole number " + std::to_string(row.lo) + ".." + std::to_string(row.hi);
}

const Option* find(const std::string& arg) {
  for (const Option& row : kOptions)
    if (arg == row.name || (row.alias && arg == row.alias)) return &row;
  return nullptr;
}

std::string unknown(const std::string& arg) {
  std::string all;
  for (const Option& row : kOptions) all += (all.empty() ? "" : ", ") + named(row);
  return "unknown option '" + arg + "'; the options are " + all;
}

bool number(const std::string& text, int lo, int hi, int& out) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// A bare argument naming a file is a replay (dropped on the program, or opened with it from a
// file manager): what is there as a file, and what looks like a file's name (it has an
// extension, or a folder before it) even where nothing is there, so that the replay reader says
// why it cannot be read. What starts with '-' is an option, known or not.
bool bareReplay(const std::string& arg) {
  if (arg.empty() || arg.starts_with("-")) return false;
  const std::filesystem::path path = common::pathOf(arg);
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) return true;
  const std::string name = common::textOf(path.filename());
  return arg.find_first_of("/\\") != std::string::npos || name.find('.', 1) != std::string::npos;
}

// The option ROW, given as ARGS[K], takes its value (the next argument) into O.
bool take(const Option& row, const std::vector<std::string>& args, size_t& k, Options& o,
          std::string& error) {
  const std::string& a = args[k];
  if (row.flag) {
    o.*row.flag = true;
    return true;
  }
  if (k + 1 >= args.size() || args[k + 1].empty() || args[k + 1].starts_with("--")) {
    error = a + " needs a value: " + (row.number ? range(row) : row.needs);
    return false;
  }
  const std::string& v = args[++k];
  if (row.valid && !row.valid(v)) {
    error = a + " takes " + row.needs + ", not '" + v + "'";
    return false;
  }
  if (row.text) o.*row.text = v;
  if (row.output.open) o.outputs[row.name] = v;
  if (!row.number || number(v, row.lo, row.hi, o.*row.number)) return true;
  error = a + " takes " + range(row) + ", not '" + v + "'";
  return false;
}

// The options that do not go together, or need another.
std::optional<std::string> mismatch(const Options& o, bool everyGiven) {
  if (o.headless && o.replay.empty()) return "--headless needs --replay FILE";
  // Watching in a window, --record keeps what the player plays after taking the run over.
  if (!o.output("--record").empty() && o.headless)
    return "--record needs a window: a headless run only watches";
  if (!o.headless && !o.output("--frames").empty())
    return "--frames DIR needs --headless --replay FILE";
  if (o.headless && o.fullscreen)
    return "--fullscreen needs a window: it cannot be used with --headless";
  if (o.headless && !o.settings.empty())
    return "--settings needs a window: it cannot be used with --headless";
  if (everyGiven && o.output("--frames").empty()) return "--frame-every N needs --frames DIR";
  for (const auto& [name, given] :
       {std::pair{"--from", &o.from}, {"--to", &o.to}, {"--speed", &o.speed}})
    if (!given->empty() && o.replay.empty()) return std::string(name) + " needs --replay FILE";
  if (o.headless && !o.speed.empty())
    return "--speed needs a window: it cannot be used with --headless";
  return std::nullopt;
}

}  // namespace

const std::string& Options::output(std::string_view option) const {
  static const std::string none;
  const auto it = outputs.find(option);
  return it == outputs.end() ? none : it->second;
}

std::span<const Option> optionTable() {
  return kOptions;
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  bool everyGiven = false;
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    const Option* row = find(a);
    const bool replay = row ? row->text == &Options::replay : bareReplay(a);
    if (replay && !o.replay.empty()) {
      error = "one replay at a time: '" + o.replay + "' is already given";
      return std::nullopt;
    }
    if (row) {
      if (!take(*row, args, k, o, error)) return std::nullopt;
      everyGiven |= row->number == &Options::frameEvery;
    } else if (replay) {
      o.replay = a;
    } else {
      error = unknown(a);
      return std::nullopt;
    }
  }
  if (auto wrong = mismatch(o, everyGiven)) {
    error = *wrong;
    return std::nullopt;
  }
  return o;
}

std::optional<Bounds> runBounds(const Options& o, int64_t length, std::string& error) {
  Bounds b{0, length, o.speed.empty() ? 1.0 : *common::speedOf(o.speed)};
  // "-0" is the start itself; any other time after a minus is before it (at a million frames a
  // second a moment's frame is its millionths).
  const auto beforeStart = [](std::string_view given) {
    return given.starts_with('-') && common::momentFrame(given.substr(1), 1000000) != 0;
  };
  const auto frameOf = [&](std::string_view given, int64_t& out) {
    if (given.empty()) return true;
    if (beforeStart(given)) return false;
    if (given.starts_with('-')) given.remove_prefix(1);
    out = *common::momentFrame(given, o.hz);
    return out <= length;
  };
  const auto where = [&](const std::string& given) {
    return beforeStart(given) ? " is before the start of " : " is past the end of ";
  };
  const std::string runIs = o.replay + ", which is " + common::momentText(length, o.hz) +
                            " long (" + std::to_string(length) + " frames, f0 to f" +
                            std::to_string(std::max<int64_t>(length - 1, 0)) + ")";
  if (!frameOf(o.from, b.from) || (!o.from.empty() && b.from >= length)) {
    error = "--from " + o.from + where(o.from) + runIs;
    return std::nullopt;
  }
  if (!frameOf(o.to, b.to)) {
    error = "--to " + o.to + where(o.to) + runIs;
    return std::nullopt;
  }
  if (b.to <= b.from) {
    error = "--to " + o.to + " must come after --from " + (o.from.empty() ? "0" : o.from) + " in " +
            runIs;
    return std::nullopt;
  }
  return b;
}

std::string usage() {
  std::string text = kForms;
  std::string last;
  for (const Option& row : kOptions) {
    if (row.inForms) continue;
    if (!row.help) {
      last += (last.empty() ? "  " : ", ") + named(row);
      continue;
    }
    std::string left = "  " + named(row);
    left.resize(22, ' ');
    text += left;
    for (const char c : std::string_view(row.help)) {
      text += c;
      if (c == '\n') text.append(22, ' ');  // under the first line's text
    }
    text += '\n';
  }
  return text + last + "\n" + kKeys;
}

}  // namespace app
