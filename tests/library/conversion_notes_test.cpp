// The notes of a whole conversion through the C++ interface: one small deck per kind, the
// line and field each names, deck-line order, and the strict rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "deck/deck_loader.hpp"
#include "library/conversion_run.hpp"
#include "qalt2morv/convert.hpp"
#include "support/deck_builder.hpp"

namespace qalt2morv {
namespace {

using testing::build_deck;

std::vector<ConversionNote> notes_of(const std::string& deck) {
  std::string text;
  const ConvertResult r = convert_text(deck, text);
  EXPECT_TRUE(r.ok()) << r.message;
  return r.notes;
}

const ConversionNote* find_note(const std::vector<ConversionNote>& notes, NoteKind kind, int line) {
  const auto it = std::find_if(notes.begin(), notes.end(), [&](const ConversionNote& n) {
    return n.kind == kind && n.line == line;
  });
  return it == notes.end() ? nullptr : &*it;
}

std::string random_bytes() {
  std::string bytes;
  unsigned x = 12345;
  for (int i = 0; i < 3000; ++i) {
    x = x * 1103515245u + 12345u;
    bytes += static_cast<char>((x >> 16) & 0xFF);
  }
  return bytes;
}

std::string padded(std::string text, std::size_t column) {
  text.resize(column - 1, ' ');
  return text;
}

struct KindCase {
  const char* name;
  std::string deck;
  NoteKind kind;
  int line;
  std::string field;
  std::string found;    // "" : not checked
  std::string message;  // a part the message holds
};

TEST(ConversionNotes, EachKindNamesItsLineFieldAndText) {
  const KindCase cases[] = {
      {"empty file", "", NoteKind::not_a_deck, 1, "", "", "holds no line"},
      {"random bytes", random_bytes(), NoteKind::not_a_deck, 1, "", "", "not a deck"},
      {"NUL byte", "U\nx\nabcd" + std::string(1, '\0') + "e\n", NoteKind::not_a_deck, 3, "", "0x00",
       "column 5"},
      {"CR-only line ends", "U\r\rDESIGN\r", NoteKind::short_deck, 2, "", "", "CR alone"},
      {"153-line deck", build_deck({}, 153), NoteKind::short_deck, 154, "", "", "ends at line 153"},
      {"text past column 11 of a real", build_deck({{40, "        0.75"}}), NoteKind::cut, 40,
       "tube_od", "5", "columns 12 on"},
      // Of a line past column 90, only the columns read are quoted.
      {"text past column 90", build_deck({{40, padded("0.75", 91) + "XYZ"}}), NoteKind::cut, 40,
       "tube_od", "", "past column 90"},
      {"text past columns 11 and 90",
       build_deck({{40, padded(padded("0.75", 20) + "ABC", 91) + "XYZ"}}), NoteKind::cut, 40,
       "tube_od", "ABC", "past column 90"},
      {"point right of column 11 on a tolerant line",
       build_deck({{133, padded("150", 20) + "2.5"}}), NoteKind::cut, 133, "shell_inlet_pressure",
       "2.5", "decimal point in column 21"},
      {"six inlets on a cross-flow shell", build_deck({{19, "AXS"}, {451, "6"}}), NoteKind::capped,
       451, "shell_inlet_nozzle_count_int", "6", "5 placed"},
      {"five tube-side inlets", build_deck({{19, "AES"}, {453, "5"}}), NoteKind::capped, 453,
       "tube_inlet_nozzle_count_int", "5", "4 placed"},
      {"line 231 empty", build_deck({{133, "150."}}), NoteKind::default_value, 231,
       "shell_design_pressure", "", "default 150 from shell_inlet_pressure 150 (deck line 133)"},
      {"line 233 empty", build_deck({{150, "150."}, {151, "200."}}), NoteKind::default_value, 233,
       "shell_design_temperature", "", "default 260"},
      {"line 231 beyond the deck", build_deck({}, 200), NoteKind::default_value, 231,
       "shell_design_pressure", "", "the deck has no line 231; default 75"},
      {"unit system from line 278", build_deck({{1, "X"}, {278, "2"}}), NoteKind::default_value,
       278, "unit_system", "2", "unit system 2 from deck line 278"},
      {"misspelt exchanger type", build_deck({{19, "aes"}}), NoteKind::unrecognised, 19,
       "exchanger_type_word", "aes", "\"aes\" not recognised"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ConversionNote> notes = notes_of(c.deck);
    const ConversionNote* n = find_note(notes, c.kind, c.line);
    ASSERT_NE(n, nullptr) << note_kind_name(c.kind) << " on line " << c.line;
    EXPECT_EQ(n->field, c.field);
    if (!c.found.empty()) {
      EXPECT_EQ(n->found, c.found);
    }
    EXPECT_NE(n->message.find(c.message), std::string::npos) << n->message;
    EXPECT_EQ(n->severity, severity_of(c.kind));
  }
}

TEST(ConversionNotes, KindNamesAndSeverities) {
  struct {
    NoteKind kind;
    const char* name;
    NoteSeverity severity;
  } const cases[] = {
      {NoteKind::unrecognised, "unrecognised", NoteSeverity::warning},
      {NoteKind::not_a_deck, "not_a_deck", NoteSeverity::warning},
      {NoteKind::short_deck, "short_deck", NoteSeverity::warning},
      {NoteKind::cut, "cut", NoteSeverity::warning},
      {NoteKind::capped, "capped", NoteSeverity::warning},
      {NoteKind::default_value, "default", NoteSeverity::info},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(note_kind_name(c.kind), c.name);
    EXPECT_EQ(severity_of(c.kind), c.severity);
  }
  EXPECT_STREQ(note_severity_name(NoteSeverity::warning), "warning");
  EXPECT_STREQ(note_severity_name(NoteSeverity::info), "info");
}

TEST(ConversionNotes, AWholeDeckWrittenInItsColumnsHasNoWarning) {
  const std::vector<ConversionNote> notes =
      notes_of(build_deck({{19, "AES"}, {40, "0.75"}, {133, "150"}, {231, "150."}, {451, "1"}}));
  for (const ConversionNote& n : notes) EXPECT_FALSE(n.is_warning()) << n.line << ": " << n.message;
}

TEST(ConversionNotes, ComeInDeckLineOrder) {
  // The loader notes a line cut at column 90 before the decoder reaches the lines before it.
  const std::vector<ConversionNote> notes =
      notes_of(build_deck({{13, "design"}, {40, padded("0.75", 91) + "XYZ"}, {19, "aes"}}, 300));
  ASSERT_GE(notes.size(), 4u);
  EXPECT_TRUE(std::is_sorted(notes.begin(), notes.end(),
                             [](const auto& a, const auto& b) { return a.line < b.line; }));
}

TEST(ConversionNotes, StrictWithholdsADeckWithWarningsOnly) {
  ConvertOptions strict;
  strict.strict = true;
  std::string text = "old";
  const ConvertResult warned = convert_text(build_deck({{19, "aes"}}), text, strict);
  EXPECT_TRUE(warned.withheld);
  EXPECT_FALSE(warned.ok());
  EXPECT_EQ(warned.status, Status::ok);
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(warned.line, 19);
  EXPECT_NE(warned.message.find("line 19 (exchanger_type_word): \"aes\" not recognised"),
            std::string::npos)
      << warned.message;

  // Defaults are information: they never fail a strict conversion.
  const ConvertResult defaulted = convert_text(build_deck({{19, "AES"}}), text, strict);
  EXPECT_TRUE(defaulted.ok()) << defaulted.message;
  EXPECT_FALSE(text.empty());
  EXPECT_NE(defaulted.notes.size(), 0u);
}

TEST(ConversionNotes, NeverChangeTheKeywordText) {
  // The exported function gathers no notes; the interface gathers all: the same bytes.
  const std::string deck =
      build_deck({{19, "aes"}, {40, padded("        0.75", 91) + "X"}, {451, "6"}}, 460);
  const DeckReader reader = [&deck](ConversionState& s) {
    deck::LineSplitter splitter(s);
    splitter.feed(deck.data(), deck.size());
    splitter.finish();
  };
  std::string without_notes, with_notes;
  RunChoices quiet;
  quiet.collect_notes = false;
  const ConvertResult a =
      run_conversion(reader, LineEnding::lf, without_notes, silent_host_services(), quiet);
  const ConvertResult b =
      run_conversion(reader, LineEnding::lf, with_notes, silent_host_services());
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(with_notes, without_notes);
  EXPECT_GT(b.notes.size(), a.notes.size());
  for (const ConversionNote& n : a.notes) EXPECT_EQ(n.kind, NoteKind::unrecognised);
}

}  // namespace
}  // namespace qalt2morv
