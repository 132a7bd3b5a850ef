// Decimal text of doubles: the one code every build uses must write what the C++ library's
// shortest round-trip form writes here, so traces made before and after read the same.
#include "common/decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>

#include "appended.h"

using namespace common;

namespace {

std::string shortest(double v) {
  return testing_support::appended(appendShortest, v);
}

std::string whole(double v) {
  return testing_support::appended(appendWhole, v);
}

std::string library(double v, std::chars_format f = std::chars_format{}) {
  char buf[400];
  auto r = f == std::chars_format{} ? std::to_chars(buf, buf + sizeof buf, v)
                                    : std::to_chars(buf, buf + sizeof buf, v, f);
  return {buf, r.ptr};
}

}  // namespace

TEST(Decimal, ShortestPicksPlainOrExponentByLength) {
  const testing_support::NumberText cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {1e-7, "1e-07"},
      {0.0001, "1e-04"},
      {0.001, "0.001"},
      {1e22, "1e+22"},
      {123456.0, "123456"},
      {1e100, "1e+100"},
      {5e-324, "5e-324"},
      {1.5e300, "1.5e+300"},
      {150.0 * 21 / 22, "143.1818181818182"},
      {0.1 + 0.2, "0.30000000000000004"},
  };
  for (const auto& c : cases) EXPECT_EQ(shortest(c.v), c.text) << c.v;
}

TEST(Decimal, WholeValuesInPlainDigits) {
  EXPECT_EQ(whole(0.0), "0");
  EXPECT_EQ(whole(-0.0), "0");
  EXPECT_EQ(whole(-7.0), "-7");
  EXPECT_EQ(whole(1e20), "100000000000000000000");
  EXPECT_EQ(whole(-1e18), "-1000000000000000000");
  EXPECT_EQ(whole(std::ldexp(1.0, 80)), "1208925819614629174706176");
}

// Random bit patterns over the whole range, and values of the size the game deals in.
TEST(Decimal, MatchesTheLibraryOnAMillionDoubles) {
  std::mt19937_64 rng(12);
  std::uniform_real_distribution<double> field(-1000.0, 1000.0);
  int mismatches = 0;
  for (int n = 0; n < 300'000 && mismatches < 10; ++n) {
    const double bits = std::bit_cast<double>(rng());
    for (double v : {bits, field(rng), std::round(field(rng) * 1000) / 1000, 150.0 * n / 22}) {
      if (!std::isfinite(v)) continue;
      const std::string got = shortest(v);
      if (got != library(v)) ++mismatches;
      EXPECT_EQ(got, library(v));
      if (v == std::trunc(v) && std::fabs(v) < 1e30) {  // longer ones are slow to write out
        EXPECT_EQ(whole(v), library(v == 0 ? 0.0 : v, std::chars_format::fixed));
      }
    }
  }
}
