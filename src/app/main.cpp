// munyope: the program's entry. Parses the command line and runs the game in a window or,
// for a replay, headless.
#include <cstdio>

#include "console.h"
#include "options.h"
#include "outputs.h"
#include "report.h"
#include "run.h"

int main(int argc, char** argv) {
  app::setUpStandardStreams();
  std::string error;
  auto options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) return app::fail(2, error);
  if (options->help) {
    std::fputs(app::kUsage, stdout);
    return 0;
  }
  if (options->version) {
    std::printf("munyope %s\n", MUNYOPE_VERSION);
    return 0;
  }
  // Checked before anything is read or written: an output never destroys the replay or
  // another output.
  if (auto clash = app::outputClash(*options)) return app::fail(2, *clash);
  if (auto waits = app::outputThatWaits(*options)) return app::fail(2, *waits);
  app::writesFailInsteadOfSignalling(!options->headless);
  return options->headless ? app::runHeadless(*options) : app::runWindow(*options);
}
