// libFuzzer target over the replay reader: any bytes must give either a replay that keeps the
// file format's promises or a one-line refusal naming the file and line; never a crash, a hang
// or a read out of bounds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "session/replay.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// The replay written back in its plain form.
std::string plain(const session::Replay& r) {
  std::string s = "munyope-replay 1\n";
  for (uint32_t seed : r.seeds) s += "seed " + std::to_string(seed) + "\n";
  for (const session::ReplayKey& k : r.keys)
    s += std::to_string(k.frame) + (k.down ? " down " : " up ") + std::to_string(k.code) + "\n";
  if (r.played) s += std::to_string(*r.played) + " played\n";
  if (r.end) s += std::to_string(*r.end) + " end\n";
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  session::Replay r;
  std::string error;
  if (!session::parseReplay(text, "fuzz", r, error)) {
    check(error.rfind("fuzz:", 0) == 0 && error.find('\n') == std::string::npos);
    return 0;
  }
  check(r.cutShort.empty() ||
        (r.cutShort.rfind("fuzz:", 0) == 0 && r.cutShort.find('\n') == std::string::npos));
  int last = 0;
  for (const session::ReplayKey& k : r.keys) {
    check(k.frame >= last && k.code >= 1 && k.code <= 65535);
    last = k.frame;
  }
  check(!r.end || *r.end >= 0);
  check(r.stopFrame() >= 0 && r.stopFrame() <= 2147483648LL);

  // What was read reads back the same from its plain form.
  session::Replay again;
  check(session::parseReplay(plain(r), "again", again, error));
  check(again.seeds == r.seeds && again.end == r.end && again.played == r.played &&
        again.keys.size() == r.keys.size());
  check(again.stopFrame() == r.stopFrame());
  for (size_t n = 0; n < r.keys.size(); ++n)
    check(again.keys[n].frame == r.keys[n].frame && again.keys[n].down == r.keys[n].down &&
          again.keys[n].code == r.keys[n].code);
  return 0;
}
