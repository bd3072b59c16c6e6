// A quote of a deck line is at most the 90 columns the conversion reads, with the mark where
// the line held more; a file of any length quotes as its bytes in memory do.
#include "qalt2morv/deck_quotes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_files.hpp"

namespace qalt2morv {
namespace {

const std::string k90(90, 'X');
const std::string kMark(kLongerLineMark);

TEST(DeckQuotes, CutAfterColumn90WithTheMarkWhereALineHeldMore) {
  const struct {
    const char* name;
    std::string deck;
    std::vector<std::string> texts;
    std::vector<bool> longer;
  } cases[] = {
      {"short lines, trailing blanks dropped", "U  \nE-101\n", {"U", "E-101"}, {false, false}},
      {"exactly 90 columns", k90 + "\n", {k90}, {false}},
      {"blanks and a CR past 90 are not more", k90 + "   \r\n", {k90}, {false}},
      {"CRLF line ends", "U\r\nE-101\r\n", {"U", "E-101"}, {false, false}},
      {"one column more", k90 + "Y\n", {k90 + kMark}, {true}},
      {"text after blanks past 90", k90 + "     Y\n", {k90 + kMark}, {true}},
      {"blanks at column 90 kept out of a longer line",
       std::string(85, 'X') + "     YY\n",
       {std::string(85, 'X') + kMark},
       {true}},
      {"last line without a line end", "U\n" + k90 + "Y", {"U", k90 + kMark}, {false, true}},
      {"a line end alone", "\n", {""}, {false}},
      {"nothing", "", {}, {}},
  };
  for (const auto& c : cases) {
    const DeckQuotes q = quote_deck_lines(c.deck);
    EXPECT_EQ(q.texts, c.texts) << c.name;
    EXPECT_EQ(q.longer, c.longer) << c.name;
  }
}

TEST(DeckQuotes, NoLineAfterThe1000th) {
  std::string deck;
  for (int i = 0; i < 1200; ++i) deck += k90 + "Y\n";
  const DeckQuotes q = quote_deck_lines(deck);
  EXPECT_EQ(q.texts.size(), 1000u);
  EXPECT_EQ(q.longer.size(), 1000u);
}

class DeckQuotesOfAFile : public testing::TempDirTest {
 protected:
  DeckQuotesOfAFile() : TempDirTest("qalt2morv_deck_quotes") {}
};

// A line of 16 MiB costs 90 columns and the mark, as in memory.
TEST_F(DeckQuotesOfAFile, QuotesAsTheBytesInMemory) {
  const std::string deck = "U" + std::string(16u << 20, 'X') + "\nE-101\n" + k90 + "  \n";
  const auto path = dir_ / "long.deck";
  testing::write_file(path, deck);
  const DeckQuotes file = quote_deck_file(path.string());
  const DeckQuotes memory = quote_deck_lines(deck);
  EXPECT_EQ(file.texts, memory.texts);
  EXPECT_EQ(file.longer, memory.longer);
  ASSERT_EQ(file.texts.size(), 3u);
  EXPECT_EQ(file.texts[0], "U" + std::string(89, 'X') + kMark);
  EXPECT_TRUE(quote_deck_file((dir_ / "missing.deck").string()).texts.empty());
}

}  // namespace
}  // namespace qalt2morv
