#include "common/moment.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace common {

namespace {

constexpr int64_t kMicro = 1000000;
// Past the end of any run: a count of seconds or frames too long to keep is this many.
constexpr int64_t kFar = INT64_MAX / 4;

// A times B, or kFar when that is past it.
int64_t times(int64_t a, int64_t b) {
  return a > kFar / b ? kFar : std::min(a * b, kFar);
}

// Plain decimal digits, at least one and at most MAX of them: their value, kFar at most.
std::optional<int64_t> digits(std::string_view text, size_t max = SIZE_MAX) {
  if (text.empty() || text.size() > max) return std::nullopt;
  int64_t v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = std::min(times(v, 10) + (c - '0'), kFar);
  }
  return v;
}

// Up to six digits after a point: the millionths they make.
std::optional<int64_t> fraction(std::string_view part) {
  auto v = digits(part, 6);
  if (!v) return std::nullopt;
  for (size_t k = part.size(); k < 6; ++k) *v *= 10;
  return v;
}

// "83.5", "83", ".5", "83.": the value in millionths (a speed).
std::optional<int64_t> micros(std::string_view text) {
  const size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  const std::string_view part = dot == std::string_view::npos ? "" : text.substr(dot + 1);
  if (whole.empty() && part.empty()) return std::nullopt;
  const auto w = whole.empty() ? std::optional<int64_t>(0) : digits(whole, 9);
  const auto f = part.empty() ? std::optional<int64_t>(0) : fraction(part);
  if (!w || !f) return std::nullopt;
  return *w * kMicro + *f;
}

}  // namespace

std::optional<int64_t> momentFrame(std::string_view text, int hz) {
  if (text.starts_with('f')) return digits(text.substr(1));
  // Whole seconds and millionths, digits on both sides of a point: "83", "83.5", "1:23.5".
  const size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  int64_t us = 0;
  if (dot != std::string_view::npos) {
    const auto f = fraction(text.substr(dot + 1));
    if (!f) return std::nullopt;
    us = *f;
  }
  int64_t minutes = 0;
  const size_t colon = whole.find(':');
  if (colon != std::string_view::npos) {
    const auto m = digits(whole.substr(0, colon));
    if (!m) return std::nullopt;
    minutes = *m;
    whole.remove_prefix(colon + 1);
    if (whole.size() != 2) return std::nullopt;  // seconds as "ss"
  }
  const auto seconds = digits(whole);
  if (!seconds || (colon != std::string_view::npos && *seconds >= 60)) return std::nullopt;
  // The frame under way: whole seconds' frames, and the part of one more second's.
  const int64_t at = std::min(times(minutes, 60) + *seconds, kFar);
  return std::min(times(at, hz) + us * hz / kMicro, kFar);
}

std::string momentText(int64_t frame, int hz) {
  const int64_t hundredths = frame * 100 / hz;
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", static_cast<long long>(hundredths / 6000),
                static_cast<long long>(hundredths / 100 % 60),
                static_cast<long long>(hundredths % 100));
  return text;
}

std::optional<double> speedOf(std::string_view text) {
  const auto us = micros(text);
  if (!us) return std::nullopt;
  for (const double s : kSpeeds)
    if (*us == static_cast<int64_t>(s * kMicro)) return s;
  return std::nullopt;
}

}  // namespace common
