// A moment of a run as a viewer names it: seconds ("83.5"), minutes and seconds ("1:23.5"), or a
// frame ("f4980"); and a frame as the timeline shows it ("1:23.50"). Whole numbers only, so
// that every build finds the same frame.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// The frame that TEXT names at HZ frames a second: the frame under way at that time; a point
// has digits on both sides, and a number of any length is a moment (past the end of any run
// when it is too long to count). Nothing when TEXT is no moment.
std::optional<int64_t> momentFrame(std::string_view text, int hz);

// When FRAME begins, as m:ss.ff (hundredths, cut down): 1:08.36.
std::string momentText(int64_t frame, int hz);

// The watching speeds, slowest first.
inline constexpr std::array<double, 6> kSpeeds = {0.25, 0.5, 1, 2, 4, 8};
// The speed TEXT names ("0.25", ".5", "2"...), or nothing when it is not one of kSpeeds.
std::optional<double> speedOf(std::string_view text);

}  // namespace common
