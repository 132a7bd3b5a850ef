/*
 * Writes doubles as decimal text from double-conversion's shortest digits. appendShortest takes
 * the digits once and measures the plain and exponent layouts with plainLength and exponentLength.
 * It then hands the same Digits to appendPlain or appendExponent. Whole values of 1e16 and above,
 * which plain layout would pad with zeros, go to appendWhole instead, which prints their exact
 * integer.
 */
#include "common/decimal.h"

#include <double-conversion/double-conversion.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace common {

namespace {

using double_conversion::DoubleToStringConverter;

// The digits of v and where the decimal point goes: v = 0.DIGITS x 10^point.
struct Digits {
  // One byte beyond the longest shortest-digit string, for the terminating null that DoubleToAscii
  // writes.
  char text[DoubleToStringConverter::kBase10MaximalLength + 1];
  int length = 0;
  int point = 0;
  bool negative = false;
};

Digits shortestDigits(double v) {
  Digits d;
  DoubleToStringConverter::DoubleToAscii(v, DoubleToStringConverter::SHORTEST, 0, d.text,
                                         sizeof d.text, &d.negative, &d.length, &d.point);
  return d;
}

// Digits "15" give 0.0015 at point -2, 1.5 at point 1, and 1500 at point 4.
void appendPlain(std::string& out, const Digits& d) {
  if (d.point <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-d.point), '0');
    out.append(d.text, static_cast<size_t>(d.length));
  } else if (d.point < d.length) {
    out.append(d.text, static_cast<size_t>(d.point));
    out += '.';
    out.append(d.text + d.point, static_cast<size_t>(d.length - d.point));
  } else {
    out.append(d.text, static_cast<size_t>(d.length));
    out.append(static_cast<size_t>(d.point - d.length), '0');
  }
}

void appendExponent(std::string& out, const Digits& d) {
  out += d.text[0];
  if (d.length > 1) {
    out += '.';
    out.append(d.text + 1, static_cast<size_t>(d.length - 1));
  }
  const int e = d.point - 1;
  out += e < 0 ? "e-" : "e+";
  if (std::abs(e) < 10) out += '0';  // at least two exponent digits, as printf writes them
  out += std::to_string(std::abs(e));
}

// Must count exactly what appendPlain writes, with the sign left out as in exponentLength: digits
// "1" at point -6 count 9 for 0.0000001 against 5 for 1e-07, so exponent wins.
int plainLength(const Digits& d) {
  if (d.point <= 0) return 2 - d.point + d.length;
  return d.point < d.length ? d.length + 1 : d.point;
}

int exponentLength(const Digits& d) {
  const int e = std::abs(d.point - 1);
  return d.length + (d.length > 1 ? 1 : 0) + 2 + (e >= 100 ? 3 : 2);
}

}  // namespace

void appendShortest(std::string& out, double v) {
  const Digits d = shortestDigits(v);
  if (d.negative) out += '-';
  // The strict test keeps plain layout on a tie. 2^60 has shortest digits 1152921504606847, which
  // plain layout would pad to 1152921504606847000, so it goes to appendWhole and prints
  // 1152921504606846976. The sign is already written, so only the magnitude is passed.
  if (plainLength(d) > exponentLength(d))
    appendExponent(out, d);
  else if (d.point > d.length && std::fabs(v) >= 1e16)
    appendWhole(out, std::fabs(v));  // past 2^53 plain digits are the exact whole value
  else
    appendPlain(out, d);
}

void appendWhole(std::string& out, double v) {
  if (std::fabs(v) < 1e18) {  // the usual case, and -0 becomes 0 on the way
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v)).ptr);
    return;
  }
  char digits[DoubleToStringConverter::kMaxFixedDigitsBeforePoint + 300];  // up to 309 digits
  bool negative = false;
  int length = 0, point = 0;
  DoubleToStringConverter::DoubleToAscii(v, DoubleToStringConverter::FIXED, 0, digits,
                                         sizeof digits, &negative, &length, &point);
  if (negative) out += '-';
  out.append(digits, static_cast<size_t>(length));
  // FIXED digits can stop short of the decimal point; the zeros up to it are appended here.
  out.append(static_cast<size_t>(point - length), '0');
}

}  // namespace common
