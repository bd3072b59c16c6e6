// The one-pass read of a real field written in one piece against the C library's correctly rounded
// strtof of the same exact decimal: fields it takes, fields it leaves to the full edit rule, and
// the midpoints between two singles, where one double operation cannot tell the rounding.
#include "deck/plain_real_field.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "deck/field_kinds.hpp"

namespace qalt2morv::deck {
namespace {

DeckLine line_with(const std::string& text) {
  DeckLine line;
  line.fill(' ');
  std::memcpy(line.data(), text.data(), std::min(text.size(), line.size()));
  return line;
}

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

TEST(PlainRealField, TakesANumberInOnePieceAndLeavesTheRestToTheEditRule) {
  struct Case {
    std::string field;
    bool plain;           // read in one pass
    const char* decimal;  // the exact value, for strtof
  };
  const Case cases[] = {
      {"12345", true, "0.12345"},
      {"12345.", true, "12345"},
      {"-.5", true, "-0.5"},
      {"+0.2", true, "0.2"},
      {"   80.49466", true, "80.49466"},
      {"99999999999", true, "999999.99999"},
      {"-0.0", true, "-0"},
      {"", true, "0"},
      {"1.5        xyz", true, "1.5"},  // column 12 onward is no part of the field
      {"16777216.", true, "16777216"},
      // Midpoints between two singles: the edit rule rounds them to even.
      {"16777217.", false, "16777217"},
      {"16777219.", false, "16777219"},
      {"8388608.5", false, "8388608.5"},
      {"-8388609.5", false, "-8388609.5"},
      {"4194304.75", false, "4194304.75"},
      {"33554434.", false, "33554434"},
      // Exponents: a letter E or D, or a bare sign.
      {"1.5E2", true, "150"},
      {"1.5+2", true, "150"},
      {"8.207E+1", true, "82.07"},
      {"3.59-1", true, "0.359"},
      {"-1.5d-3", true, "-0.0015"},
      {"12345E1", true, "1.2345"},
      {"1.5E23", true, "1.5e23"},
      {"1E30", false, "1e25"},  // 10^25: beyond the powers of ten a double holds exactly
      {"1.5 E2", false, "150"},
      // Other shapes.
      {"1 2.5", false, "12.5"},
      {"29. 47", false, "29.47"},
      {"+", false, "0"},
      {"-.", false, "-0"},
  };
  for (const auto& c : cases) {
    const DeckLine line = line_with(c.field);
    const float expected = std::strtof(c.decimal, nullptr);
    float plain = -7.0f;
    EXPECT_EQ(read_plain_real_field(line, plain), c.plain) << "[" << c.field << "]";
    if (c.plain) {
      EXPECT_EQ(bits(plain), bits(expected)) << "[" << c.field << "]";
    }
    EXPECT_EQ(bits(parse_real_field(line, 1)), bits(expected)) << "[" << c.field << "]";
  }
}

TEST(PlainRealField, MalformedFieldsAreLeftToTheEditRule) {
  for (const char* field :
       {"12a4", "1.5.2", "--1", "1-", "\t5", "5\t", "1.5E", "1.5E+", "1E2.5", "1E-+2"}) {
    float v = 3.0f;
    EXPECT_FALSE(read_plain_real_field(line_with(field), v)) << field;
    EXPECT_EQ(v, 3.0f) << field;
  }
}

// Fields of ten and eleven columns, beyond the digits the earlier rounding took in one step:
// every field the one-pass read takes rounds as strtof rounds the exact decimal.
TEST(PlainRealField, LongFieldsRoundOnceToSinglePrecision) {
  std::mt19937 rng(2026);
  int taken = 0;
  for (int i = 0; i < 200000; ++i) {
    const bool negative = rng() % 4 == 0;
    const bool has_point = rng() % 5 != 0;
    const int columns = 10 + static_cast<int>(rng() % 2);
    const int digits = columns - (negative ? 1 : 0) - (has_point ? 1 : 0);
    std::string mantissa;
    for (int d = 0; d < digits; ++d) mantissa += static_cast<char>('0' + rng() % 10);
    std::string field = mantissa;
    int fraction = 5;
    if (has_point) {
      const int point = static_cast<int>(rng() % static_cast<unsigned>(digits + 1));
      field.insert(static_cast<std::size_t>(point), ".");
      fraction = digits - point;
    }
    if (negative) field = "-" + field;
    const std::string exact = (negative ? "-" : "") + mantissa + "e" + std::to_string(-fraction);
    const float expected = std::strtof(exact.c_str(), nullptr);
    float plain = 0.0f;
    if (read_plain_real_field(line_with(field), plain)) {
      ++taken;
      ASSERT_EQ(bits(plain), bits(expected)) << field << " = " << exact;
    }
    ASSERT_EQ(bits(parse_real_field(line_with(field), 1)), bits(expected)) << field;
  }
  EXPECT_GT(taken, 195000);  // large whole numbers are midpoints now and then
}

// Every shape a field in one piece can take, wherever it stands in the eleven columns: blanks
// before and after, a sign, one to eleven digits with the point anywhere or nowhere, an
// exponent, and text past column 11. What the one-pass read takes rounds as strtof rounds the
// exact decimal, and it declines no field without an exponent beyond what one double decides.
TEST(PlainRealField, EveryPlacementAndLengthRoundsAsStrtofDoes) {
  std::mt19937 rng(1213);
  const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const char* const signs[] = {"", "-", "+"};
  int declined_without_exponent = 0;
  for (int i = 0; i < 300000; ++i) {
    const std::string sign = signs[pick(3)];
    // An exponent: a letter with an optional sign, or a bare sign; then its digits.
    std::string exponent_text;
    int exponent = 0;
    if (pick(5) == 0) {
      const int kind = pick(6);
      const std::string exponent_sign =
          kind < 4 ? std::string(signs[pick(3)]) : std::string(1, "+-"[kind - 4]);
      exponent = pick(23);
      exponent_text = (kind < 4 ? std::string(1, "EeDd"[kind]) : std::string()) + exponent_sign +
                      std::to_string(exponent);
      if (exponent_sign == "-") exponent = -exponent;
    }
    const bool has_point = pick(4) != 0;
    const int room =
        kRealColumns - static_cast<int>(sign.size() + exponent_text.size()) - (has_point ? 1 : 0);
    const int digits = 1 + pick(room);
    std::string mantissa;
    for (int d = 0; d < digits; ++d) mantissa += static_cast<char>('0' + pick(10));
    std::string field = mantissa;
    int fraction = 5;
    if (has_point) {
      const int point = pick(digits + 1);
      field.insert(static_cast<std::size_t>(point), ".");
      fraction = digits - point;
    }
    field = sign + field + exponent_text;
    const int lead = pick(kRealColumns - static_cast<int>(field.size()) + 1);
    std::string text = std::string(static_cast<std::size_t>(lead), ' ') + field;
    text.resize(kRealColumns, ' ');
    if (pick(3) == 0) text += "9.9E9 STRAY TEXT";  // columns 12 onward are no part of it
    const std::string exact =
        (sign == "-" ? "-" : "") + mantissa + "e" + std::to_string(exponent - fraction);
    const float expected = std::strtof(exact.c_str(), nullptr);
    float plain = 0.0f;
    if (read_plain_real_field(line_with(text), plain)) {
      ASSERT_EQ(bits(plain), bits(expected)) << "[" << text << "] = " << exact;
    } else if (exponent_text.empty() && digits <= 7) {
      ++declined_without_exponent;  // seven digits stay below 2^24: never a midpoint
    }
    ASSERT_EQ(bits(parse_real_field(line_with(text), 1)), bits(expected)) << "[" << text << "]";
  }
  EXPECT_EQ(declined_without_exponent, 0);
}

TEST(PlainRealField, SingleFromDecimalDeclinesWhatOneDoubleCannotDecide) {
  float v = 0.0f;
  EXPECT_FALSE(single_from_decimal(1, 23, v)) << "10^23 is no double";
  EXPECT_FALSE(single_from_decimal(1, -23, v));
  EXPECT_FALSE(single_from_decimal((1ULL << 53) + 1, 0, v)) << "not every such integer is a double";
  EXPECT_FALSE(single_from_decimal(16777217, 0, v)) << "a midpoint";
  ASSERT_TRUE(single_from_decimal(123, -22, v));
  EXPECT_EQ(bits(v), bits(std::strtof("123e-22", nullptr)));
  ASSERT_TRUE(single_from_decimal(1ULL << 53, 22, v));
  EXPECT_EQ(bits(v), bits(std::strtof("9007199254740992e22", nullptr)));
}

}  // namespace
}  // namespace qalt2morv::deck
