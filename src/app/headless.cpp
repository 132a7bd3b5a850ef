// A replay with no window and no waiting: the trace and PNG frames, as fast as it goes.
#include <memory>
#include <optional>

#include "app/outputs.h"
#include "app/report.h"
#include "app/run.h"
#include "session/session.h"

namespace app {

int runHeadless(const Options& o) {
  session::Replay replay;
  std::string error;
  if (!session::loadReplay(o.replay, replay, error)) return fail(2, error);
  if (!replay.cutShort.empty()) note(replay.cutShort);
  const auto bounds = runBounds(o, replay.stopFrame(), error);
  if (!bounds) return fail(2, error);
  // The outputs are made only now, when nothing is left that could stop the run from starting.
  auto outputs = openOutputs(o, error);
  if (!outputs) return fail(1, error);

  auto g = std::make_unique<game::Game>();
  int status = 0;
  std::optional<session::Session> run;
  auto stopped = OutputStopped::stopRun(status, [&run] { run->stop(); });
  session::Session::Hooks hooks;  // the box is answered at once; no frame passes
  hooks.outputStopped = [&stopped](const session::Output& out) { stopped(out); };
  run.emplace(*g, std::move(hooks), &replay, nullptr, std::move(*outputs));
  // The frames before --from run all the same, unseen; none runs from --to on.
  run->bound(bounds->from, bounds->to);
  run->start();
  while (!run->over() && run->next() < bounds->to) run->step();
  run->finish();
  if (stopped.stoppedRun()) return status;
  if (const auto frame = run->noSeedLeft())
    return fail(2, session::noSeedLeftMessage(o.replay, *frame));
  return 0;
}

}  // namespace app
