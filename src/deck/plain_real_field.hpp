// A real field whose number is written in one piece, read in one pass: blanks, an optional
// sign, digits with at most one point, an optional exponent, blanks. Nearly every real a deck
// writes has this shape; the full edit rule reads the rest (a blank inside the number, a
// field that is no number, a value beyond what one double operation rounds exactly).
#pragma once

#include <cstdint>

#include "core/conversion_state.hpp"

namespace qalt2morv::deck {

// mantissa x 10^scale rounded once to single precision, when that can be done here without
// doubt; false when it cannot, and the caller's own correctly rounded conversion decides.
bool single_from_decimal(std::uint64_t mantissa, std::int64_t scale, float& value);

// [p, end) read as an optionally signed run of decimal digits that fills it (at most nine
// digits, so no overflow); false for anything else (no digit, or any other character).
inline bool read_signed_digits(const char* p, const char* end, std::int64_t& value) {
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '+' || *p == '-')) ++p;
  if (p == end) return false;
  std::int64_t v = 0;
  for (; p < end; ++p) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p) - '0');
    if (digit >= 10) return false;
    v = v * 10 + digit;
  }
  value = negative ? -v : v;
  return true;
}

// Columns 1 to 11 of the line read by the real edit rule when they hold a number in one piece
// (an all-blank field gives 0); false for any other field, value untouched.
bool read_plain_real_field(const DeckLine& line, float& value);

}  // namespace qalt2morv::deck
