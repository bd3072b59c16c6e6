// A deck from a stream keeps what the loader reads of each line: the conversion and the
// explanation of what is kept are those of the whole deck, byte for byte.
#include "qalt2morv/deck_stream.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "qalt2morv/convert.hpp"
#include "qalt2morv/explain.hpp"
#include "support/test_files.hpp"

namespace qalt2morv {
namespace {

std::string example(const char* name) {
  return testing::read_file(std::string(QALT2MORV_EXAMPLES_DIR) + "/" + name);
}

// The deck with every line made long in a way the loader must see through: blanks and text
// past column 90, carriage returns at and around column 90.
std::string lengthened(const std::string& deck, const std::string& tail) {
  std::istringstream in(deck);
  std::string out, line;
  while (std::getline(in, line)) {
    std::string text = line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.size() < 90) text += std::string(90 - text.size(), ' ');
    out += text + tail + "\n";
  }
  return out;
}

TEST(DeckStream, KeepsWhatTheConversionReadsOfEachLine) {
  const struct {
    const char* name;
    std::string deck;
    // The notes quote the same text. Not so where a CR in column 91 ends the kept line while
    // the file's goes on: only the file's notes can say that it went on past column 90.
    bool same_notes = true;
  } cases[] = {
      {"example", example("aes_crude_preheat.deck")},
      {"air cooler", example("air_cooler_product.deck")},
      {"text past column 90", lengthened(example("aes_crude_preheat.deck"), "XYZ 1 2 3")},
      {"CR at column 91", lengthened(example("bku_kettle_reboiler.deck"), "\r")},
      {"CR at column 91, then text", lengthened(example("bku_kettle_reboiler.deck"), "\rX\r"),
       false},
      {"a line of 100000 bytes",
       lengthened(example("ajs_vertical_condenser.deck"), std::string(100000, 'Q'))},
      {"CRLF", lengthened(example("aes_crude_preheat.deck"), "   \r")},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.deck);
    std::string kept;
    ASSERT_EQ(read_deck_stream(in, "-", kept), "") << c.name;
    EXPECT_LE(kept.size(), 1001u * 92u) << c.name;
    for (const LineEnding ending : {LineEnding::lf, LineEnding::crlf}) {
      ConvertOptions options;
      options.line_ending = ending;
      std::string whole_text, kept_text;
      const ConvertResult whole = convert_text(c.deck, whole_text, options);
      const ConvertResult from_kept = convert_text(kept, kept_text, options);
      EXPECT_EQ(from_kept.status, whole.status) << c.name;
      EXPECT_EQ(from_kept.message, whole.message) << c.name;
      EXPECT_EQ(kept_text, whole_text) << c.name;
      if (!c.same_notes) continue;
      ASSERT_EQ(from_kept.notes.size(), whole.notes.size()) << c.name;
      for (std::size_t i = 0; i < whole.notes.size(); ++i)
        EXPECT_EQ(from_kept.notes[i].found, whole.notes[i].found) << c.name << ", note " << i;
    }
    EXPECT_EQ(explain_text(kept).records.size(), explain_text(c.deck).records.size()) << c.name;
  }
}

TEST(DeckStream, AnEmptyStreamIsAnEmptyDeck) {
  std::istringstream empty("");
  std::string kept = "old";
  EXPECT_EQ(read_deck_stream(empty, "-", kept), "");
  EXPECT_EQ(kept, "");
}

}  // namespace
}  // namespace qalt2morv
