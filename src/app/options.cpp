#include "app/options.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "common/file_path.h"

namespace app {

// Fits an 80-column console.
const char* const kUsage =
    "usage: munyope                  play in a window\n"
    "       munyope FILE             watch the replay FILE (as --replay FILE does)\n"
    "       munyope --record FILE    play, and record the session to FILE\n"
    "       munyope --replay FILE    watch FILE in the window at normal speed\n"
    "       munyope --headless --replay FILE [--trace OUT] [--frames DIR]\n"
    "                                run FILE with no window, as fast as it can\n"
    "  --trace OUT         the state trace as JSON Lines to OUT (- for standard\n"
    "                      output), in the window too\n"
    "  --frames DIR        the window as DIR/frame-000123.png, every frame\n"
    "  --frame-every N     with --frames: every N-th frame only, 1..1000000\n"
    "  --scale N           window scale 1..8 (default: the largest that fits)\n"
    "  --fullscreen        start in fullscreen (F11 or Alt+Enter switches)\n"
    "  --hz N              frames per second of the game clock, 1..1000 (default 60)\n"
    "  --help, --version\n"
    "Keys: arrows move, Z fires; any key starts a game from the title card; P or\n"
    "Pause pauses; F11 or Alt+Enter switches fullscreen. A gamepad's d-pad or left\n"
    "stick moves, its A button fires.\n";

namespace {

bool number(const std::string& text, int lo, int hi, int& out) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// A bare argument naming a file is a replay (dropped on the program, or opened with it from a
// file manager): what is there as a file, and what looks like a file's name (it has an
// extension, or a folder before it) even where nothing is there, so that the replay reader says why
// it cannot be read. What starts with '-' is an option, known or not.
bool bareReplay(const std::string& arg) {
  if (arg.empty() || arg.starts_with("-")) return false;
  const std::filesystem::path path = common::pathOf(arg);
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) return true;
  const std::string name = common::textOf(path.filename());
  return arg.find_first_of("/\\") != std::string::npos || name.find('.', 1) != std::string::npos;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  bool everyGiven = false;
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    auto value = [&](std::string& out, const char* what) {
      if (k + 1 >= args.size() || args[k + 1].empty() || args[k + 1].starts_with("--")) {
        error = a + " needs a value: " + what;
        return false;
      }
      out = args[++k];
      return true;
    };
    auto ranged = [&](int& out, int lo, int hi) {
      std::string v;
      if (!value(v,
                 (std::string("a whole number ") + std::to_string(lo) + ".." + std::to_string(hi))
                     .c_str()))
        return false;
      if (number(v, lo, hi, out)) return true;
      error = a + " takes a whole number " + std::to_string(lo) + ".." + std::to_string(hi) +
              ", not '" + v + "'";
      return false;
    };
    bool ok = true;
    if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else if (a == "--headless")
      o.headless = true;
    else if (a == "--fullscreen")
      o.fullscreen = true;
    else if (a == "--scale")
      ok = ranged(o.scale, 1, 8);
    else if (a == "--hz")
      ok = ranged(o.hz, 1, 1000);
    else if (a == "--frame-every")
      ok = everyGiven = ranged(o.frameEvery, 1, 1000000);
    else if (a == "--record")
      ok = value(o.record, "a file to record to");
    else if ((a == "--replay" || bareReplay(a)) && !o.replay.empty()) {
      error = "one replay at a time: '" + o.replay + "' is already given";
      ok = false;
    } else if (a == "--replay")
      ok = value(o.replay, "a replay file");
    else if (a == "--trace")
      ok = value(o.trace, "a file, or - for standard output");
    else if (a == "--frames")
      ok = value(o.frames, "a folder for PNG frames");
    else if (bareReplay(a))
      o.replay = a;
    else {
      error = "unknown option '" + a +
              "'; the options are --record FILE, --replay FILE, --headless, --trace OUT, "
              "--frames DIR, --frame-every N, --scale N, --fullscreen, --hz N, --help, --version";
      ok = false;
    }
    if (!ok) return std::nullopt;
  }
  if (o.headless && o.replay.empty()) {
    error = "--headless needs --replay FILE";
    return std::nullopt;
  }
  if (!o.record.empty() && !o.replay.empty()) {
    error = "--record and --replay cannot be used together";
    return std::nullopt;
  }
  if (!o.headless && !o.frames.empty()) {
    error = "--frames DIR needs --headless --replay FILE";
    return std::nullopt;
  }
  if (o.headless && o.fullscreen) {
    error = "--fullscreen needs a window: it cannot be used with --headless";
    return std::nullopt;
  }
  if (everyGiven && o.frames.empty()) {
    error = "--frame-every N needs --frames DIR";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
