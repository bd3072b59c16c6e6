// How a note writes a value: whole numbers take a short way round the shortest-form search,
// and must come out exactly as that search writes them.
#include "core/note_log.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>

namespace qalt2morv {
namespace {

std::string shortest_form(float value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

TEST(NoteLog, ValuesAreShownInTheirShortestForm) {
  // Whole numbers from -100001 to 100001 are all compared below; these lie around them.
  const float values[] = {
      -0.0f,
      1e6f,
      16777216.0f,
      16777217.0f,
      3e9f,
      -3e9f,
      0.5f,
      -0.5f,
      1.5f,
      99999.5f,
      150.7f,
      0.1f,
      1e-7f,
      99998.99f,
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::quiet_NaN(),
      std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(),
  };
  for (const float v : values) {
    EXPECT_EQ(shown_value(v), shortest_form(v)) << shortest_form(v);
    std::string text = "default ";
    append_shown_value(text, v);
    EXPECT_EQ(text, "default " + shortest_form(v));
  }
}

// 10000 and -10000 tie with "1e+04" and the plain form wins; from 100000 on, "1e+05" is shorter.
TEST(NoteLog, EveryWholeNumberBelowSixDigitsIsShownAsTheSearchShowsIt) {
  for (int n = -100001; n <= 100001; ++n) {
    const auto v = static_cast<float>(n);
    ASSERT_EQ(shown_value(v), shortest_form(v));
  }
}

}  // namespace
}  // namespace qalt2morv
