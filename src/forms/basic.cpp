/*
 * Converts between numbers and text: Str puts a space before values that are not negative, and
 * ValMid reads the digits of a slice counted from 1.
 */
#include "forms/basic.h"

#include "common/decimal.h"

namespace forms {

std::string Str(double v) {
  std::string text = v >= 0 ? " " : "";
  common::appendShortest(text, v);
  return text;
}

double ValMid(std::string_view text, int start, int length) {
  std::string_view part = text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length));
  double value = 0;
  for (char c : part) value = value * 10 + (c - '0');
  return value;
}

}  // namespace forms
