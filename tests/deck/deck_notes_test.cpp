// Notes on deck content the conversion did not recognise: which lines get one, what they
// show, that a recognised or blank deck gets none, and where the text of a line ends.
#include "deck/deck_notes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/deck_builder.hpp"

namespace qalt2morv {
namespace {

using testing::build_deck;
using testing::decode_only;

// One case: the deck lines to set, the deck line whose single note is expected (0 when none is),
// and the text that note should report as found.
struct NoteCase {
  std::vector<testing::DeckLineText> lines;
  int note_line;  // 0: no note expected
  std::string found;
};

std::unique_ptr<ConversionState> decode_lines(const std::vector<testing::DeckLineText>& lines) {
  std::vector<std::string> text(499);
  text[0] = "U";
  for (const auto& l : lines) text[static_cast<std::size_t>(l.line - 1)] = l.text;
  std::string deck;
  for (const auto& t : text) deck += t + "\n";
  return decode_only(deck);
}

TEST(DeckNotes, UnrecognisedContentGetsOneNoteNamingItsLine) {
  const NoteCase cases[] = {
      {{{13, "design   "}}, 13, "design"},
      {{{13, " Design"}}, 0, ""},
      {{{14, "PARALLEL"}}, 14, "PARALLEL"},
      {{{17, "plain"}}, 17, "plain"},
      {{{19, "QES"}}, 19, "QES"},
      {{{19, "AEZ"}}, 19, "AEZ"},
      {{{19, "AE"}}, 0, ""},  // a blank letter is no letter
      {{{19, "AJ21Q"}}, 19, "AJ21Q"},
      {{{27, "NONE"}}, 27, "NONE"},
      {{{27, "YESTERDAY"}}, 0, ""},
      {{{36, "SEGMENTED"}}, 36, "SEGMENTED"},
      {{{235, "axial"}}, 235, "axial"},
      {{{235, "NO"}}, 0, ""},
      {{{237, "yes"}}, 237, "yes"},
      {{{237, "NO"}}, 0, ""},
      {{{239, "Y"}}, 239, "Y"},
      {{{480, "forced"}}, 480, "forced"},
      {{{251, "4"}}, 251, "4"},
      {{{251, "3"}}, 0, ""},
      {{{39, "4"}, {256, "5"}}, 256, "5"},
      {{{39, "4"}, {257, "3"}}, 257, "3"},
      {{{39, "2"}, {256, "5"}}, 0, ""},  // two passes: the style is not used
      {{{278, "7"}}, 278, "7"},
      {{{478, "3"}}, 478, "3"},
      {{{488, "5"}}, 488, "5"},
      {{{488, "0"}}, 0, ""},
      {{{499, "3"}}, 499, "3"},
      {{{499, "1.5"}}, 499, "1.5"},
  };
  for (const NoteCase& c : cases) {
    const auto s = decode_lines(c.lines);
    const std::string what =
        "line " + std::to_string(c.lines.back().line) + " \"" + c.lines.back().text + "\"";
    if (c.note_line == 0) {
      // gtest builds this message only when the check fails, and then notes is non-empty, so
      // front() is only read when a note exists.
      EXPECT_TRUE(s->notes.empty()) << what << " got a note for line " << s->notes.front().line;
      continue;
    }
    // ASSERT ends the whole test on a wrong count, so notes[0] below is never read from an empty
    // list.
    ASSERT_EQ(s->notes.size(), 1u) << what;
    EXPECT_EQ(s->notes[0].line, c.note_line) << what;
    EXPECT_EQ(s->notes[0].found, c.found) << what;
    EXPECT_FALSE(s->notes[0].expected.empty()) << what;
  }
}

// Each of the three letters of "QQQ" is unknown, so there is one note per column and
// front_head_code stays 0. With a J shell, the rear head letter is read from column 5, so "AJ21Q"
// gets one note, on the Q.
TEST(DeckNotes, EachUnknownTemaLetterIsNoted) {
  const auto s = decode_lines({{19, "QQQ"}});
  ASSERT_EQ(s->notes.size(), 3u);
  for (const Note& n : s->notes) EXPECT_EQ(n.line, 19);
  EXPECT_EQ(s->front_head_code, 0.0f);
  EXPECT_EQ(s->notes[0].expected, "front head A, B, C, N or D in column 1");
  EXPECT_EQ(s->notes[1].expected, "shell E, L, F, G, H, J, K or X in column 2");
  EXPECT_EQ(s->notes[2].expected, "rear head L, M, N, P, S, T, U or W in column 3");
  const auto j = decode_lines({{19, "AJ21Q"}});
  ASSERT_EQ(j->notes.size(), 1u);
  EXPECT_EQ(j->notes[0].expected, "rear head L, M, N, P, S, T, U or W in column 5 of a J shell");
}

TEST(DeckNotes, NotesComeInDeckLineOrderAndChangeNoValue) {
  const auto s =
      decode_lines({{13, "RUN"}, {36, "BAFFLED"}, {38, "7"}, {237, "YEP"}, {480, "NATURAL"}});
  ASSERT_EQ(s->notes.size(), 4u);
  EXPECT_EQ(s->notes[0].line, 13);
  EXPECT_EQ(s->notes[1].line, 36);
  EXPECT_EQ(s->notes[2].line, 237);
  EXPECT_EQ(s->notes[3].line, 480);
  EXPECT_EQ(s->program_mode, 0.0f);
  EXPECT_EQ(s->baffle_type_code, 0.0f);
  EXPECT_EQ(s->baffle_count, 0.0f);
  EXPECT_EQ(s->tubesheet_type_code, 1.0f);
  EXPECT_EQ(s->draft_type_code, 0);
}

// A recognised word or number on every line that drew a note above gives no notes, and a deck with
// no set lines gives none either.
TEST(DeckNotes, ARecognisedDeckHasNone) {
  const auto s = decode_only(build_deck({{13, "RATING"},
                                         {14, "COUNTERCURRENT"},
                                         {17, "PLAIN"},
                                         {19, "AES"},
                                         {27, "YES"},
                                         {36, "SEGMENTAL"},
                                         {39, "4"},
                                         {235, "AXIAL"},
                                         {237, "NO"},
                                         {239, "YES"},
                                         {251, "3"},
                                         {256, "1"},
                                         {257, "2"},
                                         {278, "1"},
                                         {478, "2"},
                                         {480, "INDUCED"},
                                         {488, "1"},
                                         {499, "2"}}));
  EXPECT_TRUE(s->notes.empty());
  EXPECT_TRUE(decode_only(build_deck({}))->notes.empty());
}

// The end of a line's text is looked for eight columns at a time; wherever the text ends, and
// whatever blanks stand within it, that must be where a search column by column finds it.
TEST(DeckNotes, TheEndOfALinesTextIsFoundWhereverItLies) {
  // Bounds near multiples of eight and the field ends; a pair with from greater than to is
  // skipped.
  const std::size_t froms[] = {0, 9, 11, 40, 80, 90};
  const std::size_t tos[] = {9, 11, 40, 90};
  for (std::size_t last = 0; last <= kDeckColumns; ++last) {
    DeckLine line;
    line.fill(' ');
    // Every column with c % 3 == 1 is blank, so blanks stand inside the text, and column `last` is
    // forced to 'x' so the text ends exactly there. For example, last = 5 gives "x xxx".
    for (std::size_t c = 0; c < last; ++c) line[c] = c % 3 == 1 ? ' ' : 'x';
    if (last > 0) line[last - 1] = 'x';
    for (const std::size_t from : froms) {
      for (const std::size_t to : tos) {
        if (from > to) continue;
        // Reference search, one column at a time back from `to` over blanks, never below `from`.
        // With last = 5: from 0, to 9 gives 5; from 9, to 11 gives 9.
        std::size_t end = to;
        while (end > from && line[end - 1] == ' ') --end;
        EXPECT_EQ(deck::text_end(line, from, to), end)
            << "text to column " << last << ", columns " << from + 1 << " to " << to;
      }
    }
  }
}

}  // namespace
}  // namespace qalt2morv
