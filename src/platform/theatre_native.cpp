// Outside the browser there is no page to tell or to hear from.
#include "platform/theatre.h"

namespace platform {

void tellPage(const TheatreView&, std::span<const session::Mark>, bool) {}
void tellPageWatchingEnded(bool) {}
bool pageShowsTimeline() {
  return false;
}
void takePageOrders(std::vector<PageOrder>&) {}

}  // namespace platform
