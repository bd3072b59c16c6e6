// Notes without their texts, for a caller that only counts them (a batch that prints no
// notes): the same notes, in the same order, as with their texts, with every text left out.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qalt2morv/convert.hpp"
#include "support/deck_builder.hpp"

namespace qalt2morv {
namespace {

using testing::build_deck;

std::string padded(std::string text, std::size_t column) {
  text.resize(column - 1, ' ');
  return text;
}

ConvertResult converted(const std::string& deck, bool note_texts, bool strict = false,
                        bool until_first_warning = false, std::string* keyword_text = nullptr) {
  ConvertOptions options;
  options.note_texts = note_texts;
  options.strict = strict;
  options.notes_until_first_warning = until_first_warning;
  std::string text;
  ConvertResult r = convert_text(deck, text, options);
  if (keyword_text != nullptr) *keyword_text = std::move(text);
  return r;
}

struct NoteCase {
  const char* name;
  std::string deck;
};

std::vector<NoteCase> note_cases() {
  return {
      {"empty file", ""},
      {"a stray byte", "U\nx\nabcd" + std::string(1, '\0') + "e\n"},
      {"a short deck", build_deck({}, 153)},
      {"text right of a real's columns", build_deck({{40, "        0.75"}})},
      {"text past column 90", build_deck({{40, padded(padded("0.75", 20) + "ABC", 91) + "XYZ"}})},
      // Read twice, by two kinds: what both reads leave is one note, two texts are two.
      {"line 53 leaving the same text twice", build_deck({{53, "  16.0     7"}})},
      {"line 53 leaving two texts", build_deck({{53, "160000000005"}})},
      {"unrecognised words", build_deck({{13, "design"}, {19, "aes"}})},
      {"capped nozzle counts", build_deck({{19, "AXS"}, {451, "6"}, {452, "7"}})},
      // Defaults are found after later lines: they move back to their line.
      {"defaults among warnings",
       build_deck({{19, "AES"}, {133, padded("150", 20) + "2.5"}, {231, ""}, {40, "0.75 x"}})},
      {"a deck with no note", build_deck({{19, "AES"}, {231, "150.0"}, {232, "300.0"}})},
  };
}

TEST(NoteTexts, LeftOutTheSameNotesComeInTheSameOrder) {
  for (const auto& c : note_cases()) {
    const ConvertResult with = converted(c.deck, true);
    const ConvertResult without = converted(c.deck, false);
    EXPECT_EQ(without.status, with.status) << c.name;
    EXPECT_EQ(without.warning_count(), with.warning_count()) << c.name;
    ASSERT_EQ(without.notes.size(), with.notes.size()) << c.name;
    for (std::size_t i = 0; i < with.notes.size(); ++i) {
      const ConversionNote& a = with.notes[i];
      const ConversionNote& b = without.notes[i];
      EXPECT_EQ(b.line, a.line) << c.name << ", note " << i;
      EXPECT_EQ(b.kind, a.kind) << c.name << ", note " << i;
      EXPECT_EQ(b.severity, a.severity) << c.name << ", note " << i;
      EXPECT_EQ(b.found + b.expected + b.field + b.message, "") << c.name << ", note " << i;
    }
  }
}

TEST(NoteTexts, AStrictConversionStillWordsItsWarnings) {
  const ConvertResult r = converted(build_deck({{19, "aes"}}), false, true);
  EXPECT_TRUE(r.withheld);
  EXPECT_NE(r.message.find("line 19 (exchanger_type_word): \"aes\" not recognised"),
            std::string::npos)
      << r.message;
  ASSERT_FALSE(r.notes.empty());
  EXPECT_EQ(r.notes.front().found, "aes");
}

// A batch that prints no notes asks only whether each deck warned: the looking ends at the
// first warning, whatever came before it, and the keyword text stays the same.
TEST(NoteTexts, UntilTheFirstWarningTheyTellWhetherTheDeckWarned) {
  std::vector<NoteCase> cases = note_cases();
  // Defaults are found before the nozzle counts are capped: the looking goes on past them.
  cases.push_back({"defaults, then a capped count only", build_deck({{19, "AES"}, {451, "9"}})});
  for (const auto& c : cases) {
    std::string all_text;
    const ConvertResult all = converted(c.deck, true, false, false, &all_text);
    for (const bool note_texts : {false, true}) {
      std::string text;
      const ConvertResult first = converted(c.deck, note_texts, false, true, &text);
      EXPECT_EQ(first.status, all.status) << c.name;
      EXPECT_EQ(text, all_text) << c.name;
      EXPECT_EQ(first.warning_count() > 0, all.warning_count() > 0) << c.name;
      EXPECT_LE(first.notes.size(), all.notes.size()) << c.name;
    }
  }
  std::size_t warned = 0;
  for (const auto& c : cases) warned += converted(c.deck, true).warning_count() > 0 ? 1 : 0;
  EXPECT_GT(warned, 0u);
  EXPECT_LT(warned, cases.size());
}

TEST(NoteTexts, NoneIsLookedForAfterTheFirstWarning) {
  // Text right of the columns of deck lines 40 and 231: two cut notes, only the first looked
  // for; the defaults the deck leaves come after it.
  const std::string deck = build_deck({{19, "AES"}, {40, "        0.75"}, {231, "        150."}});
  ASSERT_EQ(converted(deck, false).warning_count(), 2u);
  const ConvertResult first = converted(deck, false, false, true);
  ASSERT_EQ(first.notes.size(), 1u);
  EXPECT_EQ(first.notes.front().kind, NoteKind::cut);
  EXPECT_EQ(first.notes.front().line, 40);
}

TEST(NoteTexts, AStrictConversionLooksForEveryWarning) {
  const ConvertResult r = converted(build_deck({{13, "design"}, {19, "aes"}}), false, true, true);
  EXPECT_TRUE(r.withheld);
  for (const char* part : {"line 13 (", "line 19 ("})
    EXPECT_NE(r.message.find(part), std::string::npos) << r.message;
  EXPECT_GE(r.warning_count(), 2u);
}

}  // namespace
}  // namespace qalt2morv
