// Numbers as decimal text, the same on every build: the trace and the labels must read
// byte for byte alike on Linux, Windows and in the browser, whatever each C++ library offers.
#pragma once

#include <string>

namespace common {

// The shortest decimal that reads back to the same double, laid out in plain or exponent
// notation, whichever is shorter (plain on a tie): 0.1, 143.1818181818182, 1e-07, 1e+22, -0.
void appendShortest(std::string& out, double v);

// A whole double in plain digits, however large: 1e20 is 100000000000000000000, -0 is 0.
void appendWhole(std::string& out, double v);

}  // namespace common
