// munyope: the program's entry. Parses the command line and runs the game in a window or,
// for a replay, headless.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/options.h"
#include "app/outputs.h"
#include "app/report.h"
#include "app/run.h"
#include "common/file_path.h"
#include "platform/console.h"

int main(int argc, char** argv) {
  platform::setUpStandardStreams();
  const std::vector<std::string> args = common::commandLineArguments(argc, argv);
  // A batch run's errors never wait in a box, a mistyped command line's included.
  app::errorsInBoxes(std::find(args.begin(), args.end(), "--headless") == args.end());
  std::string error;
  auto options = app::parseOptions(args, error);
  if (!options) return app::fail(2, error);
  app::errorsInBoxes(!options->headless);
  if (options->help) {
    std::fputs(app::usage().c_str(), stdout);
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
  platform::writesFailInsteadOfSignalling(!options->headless);
  // The run's status leaves through exit(), not main's return: in the page, main has returned
  // long before a run ends (each turn given to the browser unwinds it), and what it returns at
  // last reaches nobody; exit() carries the status on every platform.
  std::exit(options->headless ? app::runHeadless(*options) : app::runWindow(*options));
}
