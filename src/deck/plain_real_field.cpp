// The usual real field in one pass, and the exact rounding of a short decimal to single
// precision through one double operation.
#include "deck/plain_real_field.hpp"

#include <bit>
#include <cfloat>
#include <cstring>

#include "core/deck_format.hpp"
#include "deck/byte_marks.hpp"

namespace qalt2morv::deck {

namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kExactPowers = 22;                          // 10^22 is the last power a double holds
constexpr std::uint64_t kExactMantissa = 1ULL << 53;      // every integer up to it is a double
constexpr std::uint64_t kBelowSingle = (1ULL << 29) - 1;  // double fraction bits a float lacks
constexpr std::uint64_t kSingleHalfway = 1ULL << 28;

// Within these bounds every nonzero result is a normal single: no underflow, no overflow.
static_assert(1e-22 > static_cast<double>(FLT_MIN));
static_assert(static_cast<double>(kExactMantissa) * 1e22 < static_cast<double>(FLT_MAX));

constexpr int kImpliedDecimals = 5;  // a field written without a point has five

}  // namespace

bool single_from_decimal(std::uint64_t mantissa, std::int64_t scale, float& value) {
  if (mantissa > kExactMantissa || scale < -kExactPowers || scale > kExactPowers) return false;
  // The mantissa and the power of ten are both exact doubles, so one multiplication or
  // division gives the decimal correctly rounded to double.
  const double m = static_cast<double>(mantissa);
  const double d = scale >= 0 ? m * kPowersOfTen[scale] : m / kPowersOfTen[-scale];
  // Rounding that double to single is rounding the decimal itself, unless the double lies on
  // a midpoint between two singles: a midpoint is a double too, and rounding is monotonic, so
  // the decimal and a double off every midpoint lie between the same two midpoints. On a
  // midpoint (its fraction ends in a one and 28 zeros) the decimal may lie either side.
  if ((std::bit_cast<std::uint64_t>(d) & kBelowSingle) == kSingleHalfway) return false;
  value = static_cast<float>(d);
  return true;
}

namespace {

// The columns of a real field that are not blank, as marks of the line's first two words; the
// second word goes on past column 11, and those bytes are no part of the field.
struct FieldMarks {
  Word first;
  Word second;
};

FieldMarks non_blank_field_columns(const DeckLine& line) {
  static_assert(kRealColumns > kWordBytes && kRealColumns <= 2 * kWordBytes &&
                kDeckColumns >= 2 * kWordBytes);
  constexpr Word kFieldPartOfSecond = first_bytes(kRealColumns - kWordBytes);
  const Word first = marks_of_other_bytes(load_word(line.data()), ' ');
  const Word second = marks_of_other_bytes(load_word(line.data() + kWordBytes), ' ');
  return FieldMarks{first, second & kFieldPartOfSecond};
}

// Adds the digits from p on to mantissa, up to end or the first byte that is no digit; returns
// where they stop.
const char* read_digits(const char* p, const char* end, std::uint64_t& mantissa) {
  std::uint64_t m = mantissa;
  for (; p < end; ++p) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p) - '0');
    if (digit >= 10) break;
    m = m * 10 + digit;
  }
  mantissa = m;
  return p;
}

// An exponent after the mantissa: E or D (either case) or a bare sign, then an optionally
// signed integer, to the end of the text. False for anything else.
bool read_exponent(const char* p, const char* end, std::int64_t& exponent) {
  if (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd') ++p;
  return read_signed_digits(p, end, exponent);
}

}  // namespace

bool read_plain_real_field(const DeckLine& line, float& value) {
  const FieldMarks marks = non_blank_field_columns(line);
  if ((marks.first | marks.second) == 0) {
    value = 0.0f;  // an all-blank field
    return true;
  }
  // The text between the first and the last column that is not blank.
  const char* p = line.data() + (marks.first != 0 ? first_marked_byte(marks.first)
                                                  : kWordBytes + first_marked_byte(marks.second));
  const char* const end = line.data() + 1 +
                          (marks.second != 0 ? kWordBytes + last_marked_byte(marks.second)
                                             : last_marked_byte(marks.first));
  const bool negative = *p == '-';
  if (negative || *p == '+') ++p;
  const char* const digits_from = p;
  std::uint64_t mantissa = 0;  // at most eleven digits
  p = read_digits(p, end, mantissa);
  const char* point = nullptr;
  if (p < end && *p == '.') {
    point = p;
    p = read_digits(p + 1, end, mantissa);
  }
  const auto digits = (p - digits_from) - (point != nullptr ? 1 : 0);
  std::int64_t exponent = 0;
  // A blank inside the number, a character no number holds, a field without a digit: the
  // edit rule reads them, and says what is wrong.
  if (digits == 0 || (p < end && !read_exponent(p, end, exponent))) return false;
  const std::int64_t fraction_digits = point != nullptr ? p - point - 1 : kImpliedDecimals;
  float magnitude = 0.0f;
  if (!single_from_decimal(mantissa, exponent - fraction_digits, magnitude)) return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace qalt2morv::deck
