// The page's half of watching a replay: the program tells the page what a viewer sees of the
// run (Module.theatre), and the page sends back its controls' commands (the exported
// munyope_theatre). Outside the browser there is no page: nothing is told, nothing comes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "session/theatre.h"

namespace platform {

// What a viewer sees of the run watched.
struct TheatreView {
  int64_t frame = 0;   // the frame shown
  int64_t length = 0;  // the run's stop frame
  double speed = 1;    // 0.25, 0.5, 1, 2, 4 or 8
  bool paused = false;
};

// Tells the page, when it has defined Module.theatre, what a viewer sees; MARKS are sent along
// when given (the first call of a run, and when they change), else the page keeps its last.
void tellPage(const TheatreView& view, std::span<const session::Mark> marks, bool withMarks);
// Watching has ended: taken over by the player, or the run is over.
void tellPageWatchingEnded(bool tookOver);
// Whether the page shows the timeline itself (it defined Module.theatre): the window then
// draws none over the frame.
bool pageShowsTimeline();

// The page's commands, as munyope_theatre(command, value) numbers them.
enum class PageCommand { seek = 1, speed = 2, pause = 3, step = 4, takeOver = 5 };
struct PageOrder {
  PageCommand command;
  double value;
};
// Moves the commands the page has sent since the last call onto the end of OUT, in order.
void takePageOrders(std::vector<PageOrder>& out);

}  // namespace platform
