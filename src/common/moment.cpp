#include "common/moment.h"

#include <cstdio>

namespace common {

namespace {

constexpr int64_t kMicro = 1000000;

// Plain decimal digits, at most MAX of them (at least one): their value.
std::optional<int64_t> digits(std::string_view text, size_t max) {
  if (text.empty() || text.size() > max) return std::nullopt;
  int64_t v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// "83.5", "83", ".5", "83.": the value in millionths.
std::optional<int64_t> micros(std::string_view text) {
  const size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  std::string_view part = dot == std::string_view::npos ? "" : text.substr(dot + 1);
  if (whole.empty() && part.empty()) return std::nullopt;
  const auto w = whole.empty() ? std::optional<int64_t>(0) : digits(whole, 9);
  if (!w || part.size() > 6) return std::nullopt;
  int64_t frac = 0;
  if (!part.empty()) {
    const auto p = digits(part, 6);
    if (!p) return std::nullopt;
    frac = *p;
    for (size_t k = part.size(); k < 6; ++k) frac *= 10;
  }
  return *w * kMicro + frac;
}

}  // namespace

std::optional<int64_t> momentFrame(std::string_view text, int hz) {
  if (text.starts_with('f')) return digits(text.substr(1), 10);
  int64_t minutes = 0;
  const size_t colon = text.find(':');
  if (colon != std::string_view::npos) {
    const auto m = digits(text.substr(0, colon), 6);
    if (!m) return std::nullopt;
    minutes = *m;
    text.remove_prefix(colon + 1);
    if (text.find('.') != 2 && text.size() != 2) return std::nullopt;  // seconds as "ss"
  }
  const auto us = micros(text);
  if (!us || (colon != std::string_view::npos && *us >= 60 * kMicro)) return std::nullopt;
  return (minutes * 60 * kMicro + *us) * hz / kMicro;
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
