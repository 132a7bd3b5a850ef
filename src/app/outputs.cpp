#include "app/outputs.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "common/file_path.h"
#include "platform/file_names.h"
#include "platform/output_file.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// A symbolic link whose target does not exist yet: opening it for writing creates the target,
// so the target is the file it names.
fs::path followDanglingLinks(fs::path p) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec)) || fs::exists(p, ec)) return p;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) return p;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  return p;
}

fs::path folderOf(const fs::path& p) {
  return p.has_parent_path() ? p.parent_path() : fs::path(".");
}

// Two paths to files not made yet, part by part as the platform compares names.
bool sameNewPath(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  const fs::path na = fs::absolute(a, ec).lexically_normal();
  const fs::path nb = fs::absolute(b, ec).lexically_normal();
  auto x = na.begin(), y = nb.begin();
  for (; x != na.end() && y != nb.end(); ++x, ++y)
    if (!platform::sameFileName(common::textOf(*x), common::textOf(*y))) return false;
  return x == na.end() && y == nb.end();
}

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

// The frame in the folder FRAMES that would be written over PATH, if any: PATH named like a
// frame there, or a frame already there that is PATH by another name (a link to it).
std::optional<fs::path> frameOver(const fs::path& path, const fs::path& frames) {
  if (isFrameName(common::textOf(path.filename())) && sameFile(folderOf(path), frames)) return path;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(frames, ec)) {
    std::error_code ignored;
    const bool link = e.is_symlink(ignored) || e.hard_link_count(ignored) > 1;
    if (link && isFrameName(common::textOf(e.path().filename())) && sameFile(e.path(), path))
      return e.path();
  }
  return std::nullopt;
}

}  // namespace

std::string frameFileName(int64_t frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(frame));
  return name;
}

bool sameFile(const fs::path& a0, const fs::path& b0) {
  const fs::path a = followDanglingLinks(a0), b = followDanglingLinks(b0);
  std::error_code ec;
  const bool hasA = fs::exists(a, ec), hasB = fs::exists(b, ec);
  if (hasA && hasB) {
    if (fs::is_character_file(a, ec) && fs::is_character_file(b, ec)) return false;
    return platform::sameExistingFile(a, b);
  }
  if (hasA != hasB) return false;
  // Neither exists yet: the same name in the same folder, names compared as the platform does.
  if (!platform::sameFileName(common::textOf(a.filename()), common::textOf(b.filename())))
    return false;
  if (fs::exists(folderOf(a), ec) && fs::exists(folderOf(b), ec))
    return fs::equivalent(folderOf(a), folderOf(b), ec);
  return sameNewPath(a, b);
}

std::optional<std::string> outputClash(const Options& o) {
  struct Named {
    const char* option;
    const std::string& path;
  };
  std::vector<Named> outputs;
  if (!o.record.empty()) outputs.push_back({"--record", o.record});
  if (!o.trace.empty() && o.trace != "-") outputs.push_back({"--trace", o.trace});
  if (!o.frames.empty()) outputs.push_back({"--frames", o.frames});
  for (size_t k = 0; k < outputs.size(); ++k) {
    const Named& out = outputs[k];
    const fs::path path = common::pathOf(out.path);
    if (auto device = platform::deviceName(common::textOf(path.filename())))
      return std::string(out.option) + " " + out.path + " is the device " + *device +
             ", not a file; give the output another name";
    if (!o.replay.empty() && sameFile(path, common::pathOf(o.replay)))
      return std::string(out.option) + " " + out.path + " is the replay file " + o.replay +
             " itself; writing it would destroy the replay";
    for (size_t m = 0; m < k; ++m)
      if (sameFile(common::pathOf(outputs[m].path), path))
        return std::string(outputs[m].option) + " " + outputs[m].path + " and " + out.option + " " +
               out.path + " are the same file; give each a file of its own";
  }
  // The frames' names are held against the other files too.
  if (o.frames.empty()) return std::nullopt;
  std::vector<Named> others{{"the replay file", o.replay}};
  for (const Named& out : outputs)
    if (std::string_view(out.option) != "--frames") others.push_back(out);
  for (const Named& other : others) {
    if (other.path.empty()) continue;
    if (auto frame = frameOver(common::pathOf(other.path), common::pathOf(o.frames)))
      return "--frames " + o.frames + " would write " + common::textOf(*frame) + " over " +
             other.option + " " + other.path + "; give the frames a folder of their own";
  }
  return std::nullopt;
}

std::optional<std::string> outputThatWaits(const Options& o) {
  for (const auto& [option, path] : {std::pair{"--record", o.record}, {"--trace", o.trace}})
    if (!path.empty() && path != "-" && platform::pipeWithoutReader(path))
      return std::string(option) + " " + path +
             " is a pipe that nothing reads yet; start its reader first";
  return std::nullopt;
}

}  // namespace app
