// Fixed six-decimal text of a float. Most values of a keyword file are below 10^9, and for
// those the digits come from whole-number arithmetic alone; the rest go to std::to_chars.
#include "core/six_decimals.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qalt2morv {

namespace {

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// pair is below 100.
void put_digit_pair(char* out, std::uint32_t pair) { std::memcpy(out, kDigitPairs + 2 * pair, 2); }

// whole is below 10^9, so nine digits at most.
std::size_t digit_count(std::uint32_t whole) {
  std::size_t digits = 1;
  for (std::uint32_t bound = 10; digits < 9 && whole >= bound; bound *= 10) ++digits;
  return digits;
}

// The integer digits, the last pair first: each step takes two digits off the end.
char* write_long_whole(char* out, std::uint32_t whole) {
  char* const end = out + digit_count(whole);
  char* p = end;
  while (whole >= 100) {
    p -= 2;
    put_digit_pair(p, whole % 100);
    whole /= 100;
  }
  if (whole >= 10) {
    put_digit_pair(p - 2, whole);
  } else {
    p[-1] = static_cast<char>('0' + whole);
  }
  return end;
}

// Most values of a keyword file have an integer part of one to three digits (codes, counts,
// temperatures, pressures): those go without counting digits.
char* write_whole(char* out, std::uint32_t whole) {
  if (whole < 10) {
    *out = static_cast<char>('0' + whole);
    return out + 1;
  }
  if (whole < 100) {
    put_digit_pair(out, whole);
    return out + 2;
  }
  if (whole < 1000) {
    *out = static_cast<char>('0' + whole / 100);
    put_digit_pair(out + 1, whole % 100);
    return out + 3;
  }
  return write_long_whole(out, whole);
}

// fraction is below 10^6: always six digits, leading zeros included. Whole numbers, most of
// a keyword file's values, have none but zeros.
char* write_fraction(char* out, std::uint32_t fraction) {
  if (fraction == 0) {
    std::memcpy(out, "000000", 6);
    return out + 6;
  }
  const std::uint32_t last_four = fraction % 10000;
  put_digit_pair(out, fraction / 10000);
  put_digit_pair(out + 2, last_four / 100);
  put_digit_pair(out + 4, last_four % 100);
  return out + 6;
}

}  // namespace

char* write_six_decimals_by_library(char* out, float value) {
  return std::to_chars(out, out + kSixDecimalsMaxLength, static_cast<double>(value),
                       std::chars_format::fixed, 6)
      .ptr;
}

// Why the whole-number path is exact below 10^9: a float carries 24 significant bits and
// 10^6 = 2^6 x 15625 needs 14 more, so |value| x 10^6 (below 10^15 < 2^53) is a double
// without rounding. Its floor converts to an integer exactly; the rest, the product minus
// that floor, is exact as well (below 1 the floor is 0, above it the two are within a factor
// of two of each other). Rounding the rest half to even is then the rounding "%f" does on
// the exact binary value, in units of the sixth decimal. The largest float below 10^9 is
// 999999936, so the whole part keeps to nine digits even after rounding up.
char* write_six_decimals(char* out, float value) {
  const double magnitude = std::fabs(static_cast<double>(value));
  if (!(magnitude < 1e9)) return write_six_decimals_by_library(out, value);
  const double scaled = magnitude * 1e6;
  // Signed, not unsigned, 64-bit integers (units < 10^15): 32-bit x86 converts an unsigned one
  // with an x87 addition, a signed one with an exact load only; x86-64 needs no range test.
  const auto floor = static_cast<std::int64_t>(scaled);  // below 10^15: exactly
  const double rest = scaled - static_cast<double>(floor);
  auto units = static_cast<std::uint64_t>(floor);
  if (rest > 0.5 || (rest == 0.5 && (units & 1U) != 0)) ++units;
  const auto whole = static_cast<std::uint32_t>(units / 1000000);  // below 10^9
  const auto fraction = static_cast<std::uint32_t>(units % 1000000);
  if (std::signbit(value)) *out++ = '-';
  out = write_whole(out, whole);
  *out++ = '.';
  return write_fraction(out, fraction);
}

}  // namespace qalt2morv
