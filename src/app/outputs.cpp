#include "app/outputs.h"

#include <vector>

#include "app/report.h"
#include "common/file_path.h"
#include "platform/console.h"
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

// A file the outputs must not write over, by the option that names it ("--trace"), or the
// replay's.
struct Named {
  std::string option;
  std::string path;
  const OutputKind* kind = nullptr;  // an output's
};

// The outputs given files, in the table's order; standard output is no file.
std::vector<Named> outputFiles(const Options& o) {
  std::vector<Named> files;
  for (const Option& row : optionTable()) {
    const std::string& path = o.output(row.name);
    if (!row.output.open || path.empty() || (row.output.dashIsStandardOutput && path == "-"))
      continue;
    files.push_back({row.name, path, &row.output});
  }
  return files;
}

// OUT as a file of its own: no device, not the replay, not an earlier output.
std::optional<std::string> clashOf(const Named& out, const std::vector<Named>& earlier,
                                   const std::string& replay) {
  const fs::path path = common::pathOf(out.path);
  if (auto device = platform::deviceName(common::textOf(path.filename())))
    return out.option + " " + out.path + " is the device " + *device +
           ", not a file; give the output another name";
  if (auto file = platform::streamOf(out.path))
    return out.option + " " + out.path + " is an NTFS stream of " + *file +
           ", not a file of its own; give the output a name without a colon";
  if (!replay.empty() && sameFile(path, common::pathOf(replay)))
    return out.option + " " + out.path + " is the replay file " + replay +
           " itself; writing it would destroy the replay";
  for (const Named& other : earlier)
    if (sameFile(common::pathOf(other.path), path))
      return other.option + " " + other.path + " and " + out.option + " " + out.path +
             " are the same file; give each a file of its own";
  return std::nullopt;
}

// A folder's files (the frames) held against every other file.
std::optional<std::string> overwrite(const Named& folder, const std::vector<Named>& files,
                                     const std::string& replay) {
  std::vector<Named> others{{"the replay file", replay}};
  for (const Named& file : files)
    if (&file != &folder) others.push_back(file);
  for (const Named& other : others) {
    if (other.path.empty()) continue;
    if (auto over =
            folder.kind->writesOver(common::pathOf(other.path), common::pathOf(folder.path)))
      return folder.option + " " + folder.path + " would write " + common::textOf(*over) +
             " over " + other.option + " " + other.path + "; give " + folder.kind->what +
             " a folder of their own";
  }
  return std::nullopt;
}

}  // namespace

fs::path folderOf(const fs::path& p) {
  return p.has_parent_path() ? p.parent_path() : fs::path(".");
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
  const std::vector<Named> files = outputFiles(o);
  for (size_t k = 0; k < files.size(); ++k)
    if (auto clash = clashOf(files[k], {files.begin(), files.begin() + k}, o.replay)) return clash;
  for (const Named& out : files)
    if (out.kind->writesOver)
      if (auto clash = overwrite(out, files, o.replay)) return clash;
  return std::nullopt;
}

std::optional<std::string> outputThatWaits(const Options& o) {
  for (const Named& out : outputFiles(o))
    if (!out.kind->writesOver && platform::pipeWithoutReader(out.path))
      return out.option + " " + out.path +
             " is a pipe that nothing reads yet; start its reader first";
  return std::nullopt;
}

std::optional<session::Outputs> openOutputs(const Options& o, std::string& error) {
  session::Outputs outputs;
  for (const Option& row : optionTable()) {
    const std::string& path = o.output(row.name);
    if (!row.output.open || path.empty()) continue;
    outputs.push_back(row.output.open(path, o, error));
    if (!outputs.back()) return std::nullopt;
  }
  for (const auto& out : outputs)
    if (!out->create(error)) return std::nullopt;
  return outputs;
}

OutputStopped OutputStopped::playOn(int& status, std::function<void(const std::string&)> sign) {
  OutputStopped s(status);
  s.sign_ = std::move(sign);
  return s;
}

OutputStopped OutputStopped::stopRun(int& status, std::function<void()> stop) {
  OutputStopped s(status);
  s.stop_ = std::move(stop);
  return s;
}

void OutputStopped::operator()(const session::Output& out) {
  const bool first = !stopped_;
  stopped_ = true;
  if (stop_) {
    if (!first) return;  // the run has stopped already
    stop_();
    if (platform::readerGone(out.reasonNumber())) return;
  }
  status_ = fail(1, out.error());
  if (sign_ && first) sign_(out.sign());  // the first sign stays
}

}  // namespace app
