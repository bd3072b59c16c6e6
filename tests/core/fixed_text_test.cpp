// A fixed deck text holds a word only when the word fills its start and blanks alone follow,
// whatever the text's width.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "core/conversion_state.hpp"

namespace qalt2morv {
namespace {

template <std::size_t N>
FixedText<N> text_of(std::string_view content) {
  FixedText<N> text;
  std::memcpy(text.data(), content.data(), content.size() < N ? content.size() : N);
  return text;
}

struct WordCase {
  const char* content;  // what the text holds, blank padded
  const char* word;
  bool holds;
  const char* why;
};

constexpr WordCase kWordCases[] = {
    {"YES", "YES", true, "the word and blanks"}, {"", "", true, "a blank text is the empty word"},
    {"NO", "", false, "and nothing else is"},    {"YES", "NO", false, "another word"},
    {"YESS", "YES", false, "further text"},      {" YES", "YES", false, "a leading blank"},
    {"yes", "YES", false, "case counts"},        {"YES    X", "YES", false, "text after blanks"},
};

template <std::size_t N>
void check_words() {
  for (const WordCase& c : kWordCases) {
    EXPECT_EQ(field_is_word(text_of<N>(c.content), c.word), c.holds) << N << " columns: " << c.why;
  }
}

TEST(FixedText, HoldsAWordFollowedByBlanksOnly) {
  check_words<10>();
  check_words<40>();
  check_words<80>();
}

TEST(FixedText, AWordAsWideAsTheTextOrWider) {
  const std::string_view ten = "ABCDEFGHIJ";
  EXPECT_TRUE(field_is_word(text_of<10>(ten), ten));
  EXPECT_FALSE(field_is_word(text_of<10>(ten), "ABCDEFGHIJK"));
  EXPECT_FALSE(field_is_word(text_of<10>(""), "ABCDEFGHIJK"));
  // The last column counts: a text that ends in a non-blank holds no shorter word.
  EXPECT_FALSE(field_is_word(text_of<80>(std::string(79, ' ') + "X"), ""));
  EXPECT_TRUE(field_is_blank(text_of<80>("")));
}

}  // namespace
}  // namespace qalt2morv
