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

// Converts the whole deck in memory and returns its notes, dropping the converted text; a failed
// conversion is recorded as a non-fatal failure, so the caller still gets whatever notes came
// back.
std::vector<ConversionNote> notes_of(const std::string& deck) {
  std::string text;
  const ConvertResult r = convert_text(deck, text);
  EXPECT_TRUE(r.ok()) << r.message;
  return r.notes;
}

// Returns the first note that matches both kind and deck line, or nullptr when none does; the
// pointer points into `notes` and is valid only while that vector lives and is unchanged.
const ConversionNote* find_note(const std::vector<ConversionNote>& notes, NoteKind kind, int line) {
  const auto it = std::find_if(notes.begin(), notes.end(), [&](const ConversionNote& n) {
    return n.kind == kind && n.line == line;
  });
  return it == notes.end() ? nullptr : &*it;
}

// A fixed-seed linear congruential sequence that keeps bits 16 to 23 of each state, so the 3000
// bytes are the same on every run and the "not a deck" case always sees the same input.
std::string random_bytes() {
  std::string bytes;
  unsigned x = 12345;
  for (int i = 0; i < 3000; ++i) {
    x = x * 1103515245u + 12345u;
    bytes += static_cast<char>((x >> 16) & 0xFF);
  }
  return bytes;
}

// Pads or cuts the text to column - 1 characters, so whatever is appended next starts in `column`:
// padded("0.75", 91) is 90 columns, and the "XYZ" after it begins in column 91.
std::string padded(std::string text, std::size_t column) {
  text.resize(column - 1, ' ');
  return text;
}

// One expected note: kind and line select it, the field must match exactly, `found` is compared
// only when non-empty, and `message` need only occur somewhere in the note's message.
struct KindCase {
  const char* name;
  std::string deck;
  NoteKind kind;
  int line;
  std::string field;
  std::string found;    // "" : not checked
  std::string message;  // a part the message holds
};

// Each case builds a small deck around the line it concerns and looks for the note that line
// should produce, among all the notes the conversion gives.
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
      {"past column 90 of the unit letter's line", build_deck({{1, padded("U", 91) + "XYZ"}}),
       NoteKind::cut, 1, "unit_letter_text", "", "past column 90"},
      {"past column 90 of a line read by its rule", build_deck({{261, padded("1", 91) + "XYZ"}}),
       NoteKind::cut, 261, "third_cut_count", "", "past column 90"},
      {"past column 11 of a reserved real", build_deck({{100, "  1.0      2.0"}}), NoteKind::cut,
       100, "reserved_100", "2.0", "columns 12 on"},
      {"past column 90 of a nozzle count", build_deck({{451, padded("1", 91) + "2 3 4"}}),
       NoteKind::cut, 451, "shell_inlet_nozzle_count_int", "", "past column 90"},
      {"NUL past column 90", build_deck({{7, padded("x", 95) + std::string(1, '\0')}}),
       NoteKind::not_a_deck, 7, "", "0x00", "column 95"},
      {"end mark past column 90, text after it",
       build_deck({{498, padded("x", 95) + "\x1a" + "y"}}, 498), NoteKind::not_a_deck, 498, "",
       "0x1A", "column 95"},
      {"end mark ending the stored columns, text past 90",
       build_deck({{498, "x\x1a" + padded("", 91) + "y"}}, 498), NoteKind::not_a_deck, 498, "",
       "0x1A", "column 2"},
      {"six inlets on a cross-flow shell", build_deck({{19, "AXS"}, {451, "6"}}), NoteKind::capped,
       451, "shell_inlet_nozzle_count_int", "6", "5 placed"},
      {"two inlets on a two-pass shell", build_deck({{19, "AFS"}, {451, "2"}}), NoteKind::capped,
       451, "shell_inlet_nozzle_count_int", "2", "2 given, 1 placed: a two-pass (F) shell"},
      {"three outlets on a split-flow shell", build_deck({{19, "AGS"}, {452, "3"}}),
       NoteKind::capped, 452, "shell_outlet_nozzle_count_int", "3", "1 placed"},
      {"three inlets on a double split-flow shell", build_deck({{19, "AHS"}, {451, "3"}}),
       NoteKind::capped, 451, "shell_inlet_nozzle_count_int", "3", "3 given, 2 placed"},
      {"three inlets on a divided-flow shell", build_deck({{19, "AJS"}, {451, "3"}}),
       NoteKind::capped, 451, "shell_inlet_nozzle_count_int", "3", "3 given, 2 placed"},
      {"two outlets beside two inlets on a divided-flow shell",
       build_deck({{19, "AJS"}, {451, "2"}, {452, "2"}}), NoteKind::capped, 452,
       "shell_outlet_nozzle_count_int", "2", "2 given, 1 placed"},
      {"three outlets, one of them separate, on a divided-flow shell",
       build_deck({{19, "AJS"}, {451, "2"}, {452, "3"}, {283, "4."}}), NoteKind::capped, 452,
       "shell_outlet_nozzle_count_int", "3",
       "3 given, 2 placed: a divided-flow (J) shell takes "
       "1 inlet and 2 outlets, or 2 inlets and 1 outlet (its separate outlets counted)"},
      {"five outlets on a kettle", build_deck({{19, "BKU"}, {452, "5"}}), NoteKind::capped, 452,
       "shell_outlet_nozzle_count_int", "5", "4 placed"},
      {"five outlets on a one-pass shell", build_deck({{19, "AES"}, {452, "5"}}), NoteKind::capped,
       452, "shell_outlet_nozzle_count_int", "5", "4 placed"},
      {"further tube-side inlets past slot O",
       build_deck({{19, "AXS"}, {451, "5"}, {453, "4"}, {454, "2"}}), NoteKind::capped, 453,
       "tube_inlet_nozzle_count_int", "4", "4 given, 1 placed: the nozzle table's 15 slots"},
      {"so no further tube-side outlets either",
       build_deck({{19, "AXS"}, {451, "5"}, {453, "4"}, {454, "2"}}), NoteKind::capped, 454,
       "tube_outlet_nozzle_count_int", "2", "none for the outlets"},
      {"five tube-side inlets", build_deck({{19, "AES"}, {453, "5"}}), NoteKind::capped, 453,
       "tube_inlet_nozzle_count_int", "5", "4 placed"},
      {"line 231 empty", build_deck({{133, "150."}}), NoteKind::default_value, 231,
       "shell_design_pressure", "",
       "default 150 from shell_inlet_pressure 150 (deck line 133): (150 - 14.7) x 1.1 + 10, "
       "rounded down to a multiple of 10"},
      {"line 231 empty under a low operating pressure", build_deck({{133, "45."}}),
       NoteKind::default_value, 231, "shell_design_pressure", "",
       "default 75 from shell_inlet_pressure 45 (deck line 133), below 84, so the least design "
       "pressure"},
      {"line 233 empty", build_deck({{150, "150."}, {151, "200."}}), NoteKind::default_value, 233,
       "shell_design_temperature", "", "default 260"},
      {"line 233 empty: the rule", build_deck({{150, "150."}, {151, "200."}}),
       NoteKind::default_value, 233, "shell_design_temperature", "",
       "shell_outlet_temperature 200 (deck line 151), plus 59.9, rounded up to a multiple of 10"},
      {"line 234 empty below zero", build_deck({{152, "-40."}, {153, "-25."}}),
       NoteKind::default_value, 234, "tube_design_temperature", "",
       "default -40 from the larger of tube_inlet_temperature -40 (deck line 152) and "
       "tube_outlet_temperature -25 (deck line 153), minus 9.9, rounded down to a multiple of 10"},
      {"line 231 beyond the deck", build_deck({}, 200), NoteKind::default_value, 231,
       "shell_design_pressure", "", "the deck has no line 231; default 75"},
      {"unit system from line 278", build_deck({{1, "X"}, {278, "2"}}), NoteKind::default_value,
       278, "unit_system", "2", "unit system 2 from deck line 278"},
      {"misspelt exchanger type", build_deck({{19, "aes"}}), NoteKind::unrecognised, 19,
       "exchanger_type_word", "aes", "\"aes\" not recognised"},
  };
  // An ASSERT failure inside this loop returns from the whole test, so a missing note stops the
  // cases after it from running.
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ConversionNote> notes = notes_of(c.deck);
    const ConversionNote* n = find_note(notes, c.kind, c.line);
    // The note is looked up by kind and line together, so the same kind noted on another line does
    // not satisfy the case.
    ASSERT_NE(n, nullptr) << note_kind_name(c.kind) << " on line " << c.line;
    EXPECT_EQ(n->field, c.field);
    if (!c.found.empty()) {
      EXPECT_EQ(n->found, c.found);
    }
    EXPECT_NE(n->message.find(c.message), std::string::npos) << n->message;
    // Each note carries the severity its kind maps to; the kind-to-severity table is checked on
    // its own in KindNamesAndSeverities.
    EXPECT_EQ(n->severity, severity_of(c.kind));
  }
}

// The deck fed to the loader a few bytes at a time, as a file or a pipe may give it.
ConvertResult convert_in_pieces(const std::string& deck, std::size_t piece) {
  // The reader captures the deck by reference, and run_conversion calls it within this function,
  // so the deck outlives it. Each feed takes at most `piece` bytes and the last one takes the
  // remainder: for a 20-byte deck with pieces of 7, the feeds take 7, 7 and 6 bytes. finish is
  // called once, after the last feed.
  const DeckReader reader = [&deck, piece](ConversionState& s) {
    deck::LineSplitter splitter(s);
    for (std::size_t at = 0; at < deck.size(); at += piece)
      splitter.feed(deck.data() + at, std::min(piece, deck.size() - at));
    splitter.finish();
  };
  std::string text;
  // LF line ends and silent host services; only the result and its notes are looked at, not the
  // converted text.
  return run_conversion(reader, LineEnding::lf, text, silent_host_services());
}

TEST(ConversionNotes, BytesPastColumn90AreLookedAtInEveryPiece) {
  const std::string long_line = padded("1", 91) + std::string(110, 'y');  // 200 columns
  std::string with_nul = long_line;
  // Index 149 is column 150, well past column 90, so the NUL lies in the part of the line the
  // conversion does not store.
  with_nul[149] = '\0';
  const struct {
    const char* name;
    std::string last_line;
    int column;  // of the not_a_deck note; 0: none
  } cases[] = {
      {"NUL in column 150", with_nul, 150},
      {"end mark as the very last byte", long_line + "\x1a", 0},
      {"end mark with text after it", long_line + "\x1a" + "z", 201},
      {"end mark, then blanks", long_line + "\x1a   ", 0},
      {"no stray byte", long_line, 0},
  };
  for (const auto& c : cases) {
    // Pieces of 7 and of 64 bytes split the 200-column line across several feeds, so a stray byte
    // has to be found wherever a piece boundary falls; 65536-byte pieces feed far larger spans at
    // once.
    for (const std::size_t piece : {std::size_t{7}, std::size_t{64}, std::size_t{1} << 16}) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
      const std::string deck = build_deck({}, 498) + c.last_line + "\n";
      const ConvertResult r = convert_in_pieces(deck, piece);
      const ConversionNote* n = find_note(r.notes, NoteKind::not_a_deck, 499);
      if (c.column == 0) {
        // gtest evaluates the streamed message only when the expectation fails, that is, only when
        // n is non-null.
        EXPECT_EQ(n, nullptr) << n->message;
        continue;
      }
      ASSERT_NE(n, nullptr);
      // The colon after the number keeps column 150 from also matching a message that names, say,
      // column 1500.
      EXPECT_NE(n->message.find("column " + std::to_string(c.column) + ":"), std::string::npos)
          << n->message;
    }
  }
}

TEST(ConversionNotes, ALineReadTwiceIsNotedOnceForWhatBothReadsLeave) {
  const auto cut_notes_of_line_53 = [](const std::string& line) {
    std::size_t n = 0;
    for (const ConversionNote& note : notes_of(build_deck({{53, line}})))
      n += note.kind == NoteKind::cut && note.line == 53 ? 1 : 0;
    return n;
  };
  // The 7 stands in column 12, past the eleven columns of the real; both reads leave the same
  // text, and it is noted once.
  EXPECT_EQ(cut_notes_of_line_53("  16.0     7"), 1u);
  // The q is in column 91, past what either read takes; again a single note.
  EXPECT_EQ(cut_notes_of_line_53(padded("16.0", 91) + "q"), 1u);
  // Without a point the tolerant read takes 9 columns and the real read 11: two texts left.
  EXPECT_EQ(cut_notes_of_line_53("160000000005"), 2u);
  // A field that fits in both reads' columns leaves nothing behind, so there is no cut note at
  // all.
  EXPECT_EQ(cut_notes_of_line_53("16.0"), 0u);
}

// Each kind's printed name and severity. default_value prints as "default", not as its enumerator,
// and it is the only kind in this table whose severity is info.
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

// A deck whose set lines all lie within their columns may still get default notes, but none of its
// notes may be a warning.
TEST(ConversionNotes, AWholeDeckWrittenInItsColumnsHasNoWarning) {
  const std::vector<ConversionNote> notes =
      notes_of(build_deck({{19, "AES"}, {40, "0.75"}, {133, "150"}, {231, "150."}, {451, "1"}}));
  for (const ConversionNote& n : notes) EXPECT_FALSE(n.is_warning()) << n.line << ": " << n.message;
}

TEST(ConversionNotes, CountsThePatternPlacesAsGivenAreNotCapped) {
  const struct {
    const char* name;
    std::string deck;
  } cases[] = {
      {"a divided-flow shell counting its separate outlet",
       build_deck({{19, "AJS"}, {451, "2"}, {452, "2"}, {283, "4."}})},
      {"fewer than a fixed pattern places", build_deck({{19, "AHS"}, {451, "1"}, {452, "1"}})},
      {"a blank count", build_deck({{19, "AXS"}})},
      {"four tube-side inlets that fit", build_deck({{19, "AES"}, {453, "4"}, {454, "4"}})},
  };
  for (const auto& c : cases) {
    // Every note of each deck is checked, not only those on the count lines, so a capped note on
    // any line fails the case.
    for (const ConversionNote& n : notes_of(c.deck))
      EXPECT_NE(n.kind, NoteKind::capped) << c.name << ": line " << n.line << ": " << n.message;
  }
}

TEST(ConversionNotes, ComeInDeckLineOrder) {
  // The loader notes a line cut at column 90 before the decoder reaches the lines before it.
  const std::vector<ConversionNote> notes =
      notes_of(build_deck({{13, "design"}, {40, padded("0.75", 91) + "XYZ"}, {19, "aes"}}, 300));
  // The 300-line deck with three marked lines must give at least four notes, so the order check
  // has several notes to compare.
  ASSERT_GE(notes.size(), 4u);
  // Only strict less-than is compared, so notes on the same line may come in any order among
  // themselves.
  EXPECT_TRUE(std::is_sorted(notes.begin(), notes.end(),
                             [](const auto& a, const auto& b) { return a.line < b.line; }));
}

TEST(ConversionNotes, StrictWithholdsADeckWithWarningsOnly) {
  ConvertOptions strict;
  strict.strict = true;
  // The output starts as "old", so the empty check below shows that a withheld conversion clears
  // the output rather than leaving what it held.
  std::string text = "old";
  const ConvertResult warned = convert_text(build_deck({{19, "aes"}}), text, strict);
  EXPECT_TRUE(warned.withheld);
  EXPECT_FALSE(warned.ok());
  // Withholding is kept apart from status: the conversion itself succeeded, yet ok() is false
  // because the deck was withheld.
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

// The loader tells the deck-shape note whether any byte it was fed could be a stray one, so
// that clean decks are not looked at line by line: the note must come however the bytes
// arrive, for a byte the store holds and for one skipped past column 90 alike.
TEST(ConversionNotes, StrayBytesAreFoundHoweverTheDeckArrives) {
  const std::string first = "U\nDESIGN\n";
  const std::string control_line = std::string("ab") + '\x02' + "c\n";
  struct Case {
    const char* name;
    std::string deck;
    std::size_t piece;  // the deck is fed in pieces of this many bytes (0: whole)
    bool lines_set_directly;
    int line;  // of the not_a_deck note; 0: none
    const char* found;
  };
  // With pieces of 4 bytes, the 9-byte first part fills bytes 0 to 8 and the control byte sits at
  // byte 11, the last byte of the third piece (bytes 8 to 11). In the piece-fed case past column
  // 90, the byte sits at offset 104, in the fourteenth piece of 8.
  const Case cases[] = {
      {"control byte in a later piece", first + control_line, 4, false, 3, "0x02"},
      {"DEL, deck whole", first + "x\x7f\n", 0, false, 3, "0x7F"},
      {"lines set without the loader", first + control_line, 0, true, 3, "0x02"},
      {"control byte past column 90 only", first + std::string(90, 'x') + "\x02\n", 0, false, 3,
       "0x02"},
      {"control byte past column 90, in pieces", first + std::string(95, 'x') + "\x02\n", 8, false,
       3, "0x02"},
      {"tab and CR are deck text", first + "a\tb\rc\n", 0, false, 0, ""},
      {"DOS end mark as the last byte", first + "abc\n\x1a", 0, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // When lines are set directly, no bytes go through the LineSplitter at all: each text up to a
    // line end is copied into the stored line with the same index, and line_count becomes the
    // number of lines copied.
    const DeckReader reader = [&c](ConversionState& s) {
      if (c.lines_set_directly) {
        // As a variant of a deck is made: the store filled line by line, no bytes fed.
        int k = 0;
        for (std::size_t at = 0; at < c.deck.size(); ++k) {
          const std::size_t lf = c.deck.find('\n', at);
          const std::string text = c.deck.substr(at, lf - at);
          DeckLine& line = deck::stored_line(s, k);
          std::copy(text.begin(), text.end(), line.begin());
          at = lf + 1;
        }
        s.line_count = k;
        return;
      }
      deck::LineSplitter splitter(s);
      // A piece size of 0 stands for the whole deck in a single feed.
      const std::size_t piece = c.piece == 0 ? c.deck.size() : c.piece;
      for (std::size_t at = 0; at < c.deck.size(); at += piece)
        splitter.feed(c.deck.data() + at, std::min(piece, c.deck.size() - at));
      splitter.finish();
    };
    std::string text;
    const ConvertResult r = run_conversion(reader, LineEnding::lf, text, silent_host_services());
    ASSERT_TRUE(r.ok()) << r.message;
    const ConversionNote* n = nullptr;
    // If several not_a_deck notes come, the last one is kept and checked.
    for (const ConversionNote& note : r.notes) {
      if (note.kind == NoteKind::not_a_deck) n = &note;
    }
    if (c.line == 0) {
      // The streamed message is evaluated only on failure, when n is non-null.
      EXPECT_EQ(n, nullptr) << n->message;
    } else {
      ASSERT_NE(n, nullptr);
      EXPECT_EQ(n->line, c.line);
      EXPECT_EQ(n->found, c.found);
    }
  }
}

TEST(ConversionNotes, NeverChangeTheKeywordText) {
  // The exported function gathers no notes; the interface gathers all: the same bytes.
  const std::string deck =
      build_deck({{19, "aes"}, {40, padded("        0.75", 91) + "X"}, {451, "6"}}, 460);
  // One reader serves every run below, and each run feeds it the same bytes, so any difference
  // between results comes from the run choices alone.
  const DeckReader reader = [&deck](ConversionState& s) {
    deck::LineSplitter splitter(s);
    splitter.feed(deck.data(), deck.size());
    splitter.finish();
  };
  std::string without_notes, with_notes;
  RunChoices quiet;
  // With note collection off, the converted text must be unchanged; only the notes differ.
  quiet.collect_notes = false;
  const ConvertResult a =
      run_conversion(reader, LineEnding::lf, without_notes, silent_host_services(), quiet);
  const ConvertResult b =
      run_conversion(reader, LineEnding::lf, with_notes, silent_host_services());
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(with_notes, without_notes);
  EXPECT_GT(b.notes.size(), a.notes.size());
  // With collection off, the only notes that still come are unrecognised ones.
  for (const ConversionNote& n : a.notes) EXPECT_EQ(n.kind, NoteKind::unrecognised);
  // Without the other notes, an unrecognised note keeps its words, whether or not texts were
  // asked for: they are what such a caller has always had of it.
  for (const bool texts : {true, false}) {
    // note_texts is tried both ways while collection stays off; in both, each remaining note must
    // still carry its found and expected texts.
    quiet.note_texts = texts;
    std::string text;
    const ConvertResult r =
        run_conversion(reader, LineEnding::lf, text, silent_host_services(), quiet);
    ASSERT_FALSE(r.notes.empty()) << texts;
    for (const ConversionNote& n : r.notes) {
      EXPECT_FALSE(n.found.empty()) << texts << " line " << n.line;
      EXPECT_FALSE(n.expected.empty()) << texts << " line " << n.line;
    }
  }
}

}  // namespace
}  // namespace qalt2morv
