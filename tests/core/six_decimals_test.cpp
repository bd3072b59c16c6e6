// The six-decimal text of a float: the whole-number path against the standard library's
// exact conversion, on the cases where a fast path would slip and over whole binades.
#include "core/six_decimals.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace qalt2morv {
namespace {

std::string fast(float value) {
  char buffer[kSixDecimalsMaxLength];
  return std::string(buffer, write_six_decimals(buffer, value));
}

std::string by_library(float value) {
  char buffer[kSixDecimalsMaxLength];
  return std::string(buffer, write_six_decimals_by_library(buffer, value));
}

TEST(SixDecimals, EdgeCases) {
  struct Case {
    const char* name;
    float value;
    const char* expected;
  };
  const float largest = std::numeric_limits<float>::max();
  const Case cases[] = {
      {"zero", 0.0f, "0.000000"},
      {"negative zero keeps its sign", -0.0f, "-0.000000"},
      {"tie rounds down to even", 0.0078125f, "0.007812"},
      {"tie rounds up to even", 0.0234375f, "0.023438"},
      {"negative tie", -0.0390625f, "-0.039062"},
      {"tie in the whole part's binade", 8388607.5f, "8388607.500000"},
      {"just under half a unit", 4.9999997e-7f, "0.000000"},
      {"just over half a unit", 5.0000004e-7f, "0.000001"},
      {"rounds up into the whole part", 0.99999994f, "1.000000"},
      {"float widened, not the decimal typed", 152.3f, "152.300003"},
      {"one digit", 9.0f, "9.000000"},
      {"two digits", 10.5f, "10.500000"},
      {"three digits", 999.25f, "999.250000"},
      {"four digits", 1000.0f, "1000.000000"},
      {"nine digits", 123456792.0f, "123456792.000000"},
      {"smallest denormal", std::numeric_limits<float>::denorm_min(), "0.000000"},
      {"negative denormal", -std::numeric_limits<float>::denorm_min(), "-0.000000"},
      {"largest float below 10^9", 999999936.0f, "999999936.000000"},
      {"10^9 takes the library path", 1e9f, "1000000000.000000"},
      {"largest float", largest, "340282346638528859811704183484516925440.000000"},
      {"negative largest", -largest, "-340282346638528859811704183484516925440.000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fast(c.value), c.expected) << c.name;
    EXPECT_EQ(by_library(c.value), c.expected) << c.name;
  }
}

// Not finite values never reach a keyword file (the writer refuses them); should one come
// here, it is spelled as the library spells it rather than as digits.
TEST(SixDecimals, NotFiniteValuesAsTheLibrarySpellsThem) {
  const float infinity = std::numeric_limits<float>::infinity();
  for (const float v : {infinity, -infinity, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(fast(v), by_library(v));
  }
}

// Every positive float from first (inclusive) to last (exclusive) by bit pattern; the sign
// only leads the text, and the random patterns below carry both.
void expect_same_over(std::uint32_t first, std::uint32_t last) {
  int differences = 0;
  for (std::uint32_t bits = first; bits < last && differences < 10; ++bits) {
    const float v = std::bit_cast<float>(bits);
    char ours[kSixDecimalsMaxLength];
    char library[kSixDecimalsMaxLength];
    const std::string_view a(ours, static_cast<std::size_t>(write_six_decimals(ours, v) - ours));
    const std::string_view b(
        library, static_cast<std::size_t>(write_six_decimals_by_library(library, v) - library));
    if (a != b) {
      ADD_FAILURE() << "bits " << bits << ": " << a << " against " << b;
      ++differences;
    }
  }
}

std::uint32_t binade_start(int exponent) {
  return static_cast<std::uint32_t>(exponent + 127) << 23;
}

// Whole binades where the fast path could slip: [1, 2) holds every rounding tie a binade
// can and steps far finer than the sixth decimal; [2^-21, 2^-20) straddles half a unit;
// [512, 1024) goes from three integer digits to four; [2^29, 2^30) is whole numbers only and
// crosses 10^9 into the library's path.
TEST(SixDecimals, EveryFloatOfFourBinades) {
  for (const int exponent : {0, -21, 9, 29}) {
    expect_same_over(binade_start(exponent), binade_start(exponent + 1));
  }
}

TEST(SixDecimals, RandomBitPatterns) {
  std::mt19937 rng(2026);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 2000000; ++i) {
    const float v = std::bit_cast<float>(bits(rng));
    ASSERT_EQ(fast(v), by_library(v)) << std::bit_cast<std::uint32_t>(v);
  }
}

}  // namespace
}  // namespace qalt2morv
