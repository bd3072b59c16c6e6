// A single-precision value as the host's import expects every real of the keyword file: the
// characters "%f" prints for it once widened to double. Sign, integer digits, point, six
// decimals, never an exponent, rounded half to even from the exact binary value; the same
// bytes on every platform's C run time, whatever rounding mode the host has set.
#pragma once

#include <cstddef>

namespace qalt2morv {

// The longest such text: sign, the 39 integer digits of the largest float, point, six
// decimals.
constexpr std::size_t kSixDecimalsMaxLength = 47;

// Writes value at out, which has room for kSixDecimalsMaxLength characters; returns the end.
// A value that is not finite comes out as the standard library spells it ("inf", "nan").
char* write_six_decimals(char* out, float value);

// The same characters through the standard library's exact conversion alone: what
// write_six_decimals does for magnitudes of 10^9 and more, and not finite values.
char* write_six_decimals_by_library(char* out, float value);

}  // namespace qalt2morv
