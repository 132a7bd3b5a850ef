// The ways the program runs: in a window (play, record, watch a replay) or headless. Each sets
// up its outputs (outputs.h), paces its frames, calls the session step, and decides what ends
// it: a window plays on past an output that stops, a headless run does not.
#pragma once

#include "app/options.h"

namespace app {

// Plays in a window; with --record also records, with --replay watches a replay. Returns the
// exit status.
int runWindow(const Options& o);
// Runs --replay FILE with no window and no waiting. Returns the exit status.
int runHeadless(const Options& o);

}  // namespace app
