// The diff: values compared by number, records by key and occurrence, list entries by slot,
// and the deck lines behind each difference held against a plain reading of two conversions.
#include "qalt2morv/diff.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "library/diff_values.hpp"
#include "qalt2morv/explain.hpp"
#include "qalt2morv/keyword_reader.hpp"
#include "support/case_table.hpp"

namespace qalt2morv {
namespace {

using testing::CaseName;
using Name = std::pair<std::string, int>;

// Reads the file as raw bytes, so CR bytes and code page bytes reach the code under test
// unchanged; an unopenable path yields an empty string rather than an error.
std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The example deck that every deck test here starts from; the tests edit it by line number with
// with_line.
std::string example_deck() {
  return read_file(std::filesystem::path(QALT2MORV_EXAMPLES_DIR) / "aes_crude_preheat.deck");
}

// The deck with line `line` holding text instead.
std::string with_line(const std::string& deck, int line, const std::string& text) {
  std::string out;
  std::size_t start = 0;
  for (int k = 1; start < deck.size(); ++k) {
    const std::size_t feed = deck.find('\n', start);
    const std::size_t end = feed == std::string::npos ? deck.size() : feed;
    out += k == line ? text : deck.substr(start, end - start);
    out += '\n';
    start = end + 1;
  }
  return out;
}

// Converts with LF line ends, so the records compare byte for byte with keyword texts built in
// these tests; a failed conversion is recorded as a test failure and the text produced so far is
// still returned.
std::string keywords_of(const std::string& deck) {
  std::string text;
  ConvertOptions lf;
  lf.line_ending = LineEnding::lf;
  EXPECT_TRUE(convert_text(deck, text, lf).ok());
  return text;
}

// ---- values

struct ValueCase {
  // A table row holds two entry texts, a relative tolerance and whether same_value must call them
  // equal.
  const char* name;
  std::string a, b;
  double tolerance;
  bool same;
};

class SameValue : public ::testing::TestWithParam<ValueCase> {};

// Each pair is tried in both orders, so the table also requires same_value to be symmetric.
TEST_P(SameValue, ComparesAsTheHostReads) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(same_value(c.a, c.b, c.tolerance), c.same);
  EXPECT_EQ(same_value(c.b, c.a, c.tolerance), c.same);
}

// Worked rows: 350 against 350.0001 differ by 1e-4, about 2.9e-7 of the value, so 1e-6 covers it
// while 0 does not; 0.001 against 0.0011 also differ by 1e-4, but that is about a tenth of the
// value, so 1e-3 does not. A blank entry counts as zero, tags must match exactly, and text is
// compared byte for byte, trailing blanks included, never as a number even under a tolerance of 1.
INSTANTIATE_TEST_SUITE_P(
    Table, SameValue,
    ::testing::Values(ValueCase{"other_digits", "1.5", "1.500000", 0.0, true},
                      ValueCase{"last_digit", "350.000000", "350.000100", 0.0, false},
                      ValueCase{"within_tolerance", "350.000000", "350.000100", 1e-6, true},
                      ValueCase{"tolerance_is_relative", "0.001000", "0.001100", 1e-3, false},
                      ValueCase{"exponent", "1.5E+02", "150.000000", 0.0, true},
                      ValueCase{"plus_sign", "+2", "2.000000", 0.0, true},
                      ValueCase{"blank_entry_is_zero", "", "0.000000", 0.0, true},
                      ValueCase{"blank_entry_not_one", "", "1.000000", 0.5, false},
                      ValueCase{"tag_same", "1.500000,F", "1.5,F", 0.0, true},
                      ValueCase{"tag_differs", "1.500000,F", "1.500000,G", 0.0, false},
                      ValueCase{"tag_against_untagged", "1.500000,F", "1.500000", 0.0, false},
                      ValueCase{"text_exact", "WATER", "WATER", 0.0, true},
                      ValueCase{"text_trailing_blank", "WATER", "WATER ", 0.0, false},
                      ValueCase{"text_against_number", "A1", "1", 1.0, false},
                      ValueCase{"negative_within_tolerance", "-1.000000", "-1.000100", 1e-4, true}),
    CaseName());

// ---- records of two keyword texts

struct Expected {
  ChangeKind kind;
  std::string key;
  int occurrence;
  // Empty for a scalar record; for a list, the letter or entry number that names the entry.
  std::string slot;
  // The value text on each side, left empty where that side lacks the record or the entry.
  std::optional<std::string> a, b;
};

struct RecordCase {
  const char* name;
  std::string a, b;
  double tolerance;
  // The changes in the exact order diff_texts must report them.
  std::vector<Expected> changes;
};

class KeywordRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(KeywordRecords, ChangesInKeywordFileOrder) {
  const RecordCase& c = GetParam();
  DiffOptions options;
  options.tolerance = c.tolerance;
  const Diff d =
      diff_texts({c.a, DiffInputKind::keywords}, {c.b, DiffInputKind::keywords}, options);
  ASSERT_TRUE(d.ok());
  EXPECT_TRUE(d.deck_lines.empty());
  ASSERT_EQ(d.changes.size(), c.changes.size());
  for (std::size_t i = 0; i < c.changes.size(); ++i) {
    const RecordChange& got = d.changes[i];
    const Expected& want = c.changes[i];
    EXPECT_EQ(got.kind, want.kind) << i;
    EXPECT_EQ(got.key, want.key) << i;
    EXPECT_EQ(got.occurrence, want.occurrence) << i;
    EXPECT_EQ(got.slot, want.slot) << i;
    EXPECT_EQ(got.a, want.a) << i;
    EXPECT_EQ(got.b, want.b) << i;
    EXPECT_TRUE(got.lines.empty()) << "no deck, no lines";
  }
}

// A four-entry list: the header's last field is the entry count, and each entry follows on its own
// line as "value, ".
const std::string kNozzles = "NozLocA-O,0,4\n3.000000, \n7.000000, \n1.000000, \n2.000000, \n";
// The empty optional, standing for the side a record or entry is missing from.
const std::optional<std::string> kNone;

// Lists compare entry by entry. A changed third nozzle entry reports slot C. A fifth entry present
// only on b reports slot E with no value on a. NozNomDiamSS is numbered, not lettered, and reports
// every entry that moved. When Y and W stand at the same place, a's record comes first. A quoted
// and an unquoted "1.000000" still differ. The code page byte on a appears in the change in its
// two-byte form.
INSTANTIATE_TEST_SUITE_P(
    Table, KeywordRecords,
    ::testing::Values(
        RecordCase{"identical",
                   "TempInSS,350.000000,0\n" + kNozzles,
                   "TempInSS,350.000000,0\n" + kNozzles,
                   0.0,
                   {}},
        RecordCase{"other_digits_are_the_same_number",
                   "TempInSS,350.000000,0\n",
                   "TempInSS,350.0,0\n",
                   0.0,
                   {}},
        RecordCase{"scalar_changed",
                   "TempInSS,350.000000,0\n",
                   "TempInSS,360.000000,0\n",
                   0.0,
                   {{ChangeKind::changed, "TempInSS", 1, "", "350.000000", "360.000000"}}},
        RecordCase{
            "scalar_within_tolerance", "TempInSS,350.0000,0\n", "TempInSS,350.0100,0\n", 1e-4, {}},
        RecordCase{"only_in_a_then_only_in_b_where_b_has_it",
                   "X,1,0\nY,2,0\nZ,3,0\n",
                   "X,1,0\nW,4,0\nZ,3,0\n",
                   0.0,
                   {{ChangeKind::only_in_a, "Y", 1, "", "2", kNone},
                    {ChangeKind::only_in_b, "W", 1, "", kNone, "4"}}},
        RecordCase{"nozzle_moved_is_its_slot",
                   kNozzles,
                   "NozLocA-O,0,4\n3.000000, \n7.000000, \n9.000000, \n2.000000, \n",
                   0.0,
                   {{ChangeKind::changed, "NozLocA-O", 1, "C", "1.000000", "9.000000"}}},
        RecordCase{"trimmed_list_grows_by_a_slot",
                   kNozzles,
                   "NozLocA-O,0,5\n3.000000, \n7.000000, \n1.000000, \n2.000000, \n8.000000, \n",
                   0.0,
                   {{ChangeKind::changed, "NozLocA-O", 1, "E", kNone, "8.000000"}}},
        RecordCase{"blank_entry_against_zero_is_no_change",
                   "NozOriAngA-O,0,2\n , \n180.000000, \n",
                   "NozOriAngA-O,0,2\n0.000000, \n180.000000, \n",
                   0.0,
                   {}},
        RecordCase{"dome_list_by_belt_slot",
                   "NozDomDia,0,2\n30.000000, \n32.000000, \n",
                   "NozDomDia,0,2\n30.000000, \n34.000000, \n",
                   0.0,
                   {{ChangeKind::changed, "NozDomDia", 1, "B", "32.000000", "34.000000"}}},
        RecordCase{"other_list_by_entry_number",
                   "NozNomDiamSS,0,2\n8.000000, \n10.000000, \n",
                   "NozNomDiamSS,0,3\n8.000000, \n6.000000, \n10.000000, \n",
                   0.0,
                   {{ChangeKind::changed, "NozNomDiamSS", 1, "2", "10.000000", "6.000000"},
                    {ChangeKind::changed, "NozNomDiamSS", 1, "3", kNone, "10.000000"}}},
        RecordCase{"list_only_in_b_entry_by_entry",
                   "",
                   "NozDomType,0,1\n4.000000, \n",
                   0.0,
                   {{ChangeKind::only_in_b, "NozDomType", 1, "A", kNone, "4.000000"}}},
        RecordCase{"second_occurrence",
                   "PresDsgnHS,150.000000,0\nPresDsgnHS,200.000000,0\n",
                   "PresDsgnHS,150.000000,0\nPresDsgnHS,250.000000,0\n",
                   0.0,
                   {{ChangeKind::changed, "PresDsgnHS", 2, "", "200.000000", "250.000000"}}},
        RecordCase{"text_after_the_code_page",
                   "FluidNamHS,\"CAF\xC9\",0\n",
                   "FluidNamHS,\"CAFE\",0\n",
                   0.0,
                   {{ChangeKind::changed, "FluidNamHS", 1, "", "CAF\xC3\x89", "CAFE"}}},
        RecordCase{"number_against_text_record",
                   "K,1.000000,0\n",
                   "K,\"1.000000\",0\n",
                   0.0,
                   {{ChangeKind::changed, "K", 1, "", "1.000000", "1.000000"}}},
        RecordCase{"crlf_against_lf",
                   "TempInSS,350.000000,0\r\n" + kNozzles,
                   "TempInSS,350.000000,0\n" + kNozzles,
                   0.0,
                   {}}),
    CaseName());

// ---- recognising a keyword file

struct RecogniseCase {
  const char* name;
  std::string text;
  bool keywords;
};

class Recognise : public ::testing::TestWithParam<RecogniseCase> {};

// Only the first record decides: the number and message rows end in a line that is no record at
// all, yet they still count as keyword text, and a message record passes only with the message
// word the reader knows.
TEST_P(Recognise, ByTheFirstRecord) {
  EXPECT_EQ(looks_like_keyword_text(GetParam().text), GetParam().keywords);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Recognise,
    ::testing::Values(RecogniseCase{"number", "QALTUoM,1.000000,0\nX\n", true},
                      RecogniseCase{"quoted_text", "FluidNamHS,\"WATER\",0\r\n", true},
                      RecogniseCase{"list_header", "NozLocA-O,0,2\n3.000000, \n", true},
                      RecogniseCase{"message_line",
                                    "Message,Note;  12; 3;1.000000; 4;2.000000; 5,0\nX\n", true},
                      RecogniseCase{"message_word_unknown", "Message,Notice;  12,0\n", false},
                      RecogniseCase{"deck_unit_letter", "U\n     1.0\n", false},
                      RecogniseCase{"deck_blank_first_line", "\nAES\n", false},
                      RecogniseCase{"empty", "", false},
                      RecogniseCase{"comma_but_no_shape", "A,B,C\n", false},
                      RecogniseCase{"no_key", ",1.000000,0\n", false}),
    CaseName());

// ---- decks

std::map<Name, std::string> records_by_name(const std::string& keyword_text) {
  // Maps (key, occurrence) to each record's whole text, so records match across two files whatever
  // their order, and repeated keys stay apart.
  std::map<Name, std::string> m;
  for (const Record& r : read_keyword_text(keyword_text)) m[{r.key, r.occurrence}] = r.text;
  return m;
}

// A deck line is compared and shown by the 90 columns the conversion reads: what stands past
// them changes nothing, and a changed line that went on past them ends in the mark (0x85, "…"
// in code page 1252).
TEST(DiffDecks, DeckLinesGoByTheColumnsRead) {
  const std::string a = example_deck();
  // Placed after "7.981" or "250.0", the 85 blanks fill the 90 columns exactly, so "NOT READ"
  // begins at column 91.
  const std::string past_90 = std::string(90 - 5, ' ') + "NOT READ";
  const Diff d = diff_texts(
      {with_line(a, 55, "7.981" + past_90)},
      {with_line(with_line(a, 55, "7.981" + past_90 + " EITHER"), 231, "250.0" + past_90)});
  ASSERT_TRUE(d.ok());
  ASSERT_EQ(d.deck_lines.size(), 1u);
  EXPECT_EQ(d.deck_lines[0].line, 231);
  EXPECT_EQ(d.deck_lines[0].b, "250.0\x85");
}

// A revision of the example: a design pressure and a shell nozzle's size.
TEST(DiffDecks, ChangesAreTheRecordsThatDifferWithTheLinesBehindThem) {
  const std::string a = example_deck();
  const std::string b = with_line(with_line(a, 231, "250.0"), 55, "11.938");
  const Diff d = diff_texts({a}, {b});
  ASSERT_TRUE(d.ok());
  EXPECT_TRUE(d.a.is_deck && d.b.is_deck);
  // Deck lines come in line order, each labelled with the field the deck layout gives that line.
  ASSERT_EQ(d.deck_lines.size(), 2u);
  EXPECT_EQ(d.deck_lines[0].line, 55);
  EXPECT_EQ(d.deck_lines[0].field, "shell_inlet_nozzle_id");
  EXPECT_EQ(d.deck_lines[0].a, "7.981");
  EXPECT_EQ(d.deck_lines[0].b, "11.938");
  EXPECT_EQ(d.deck_lines[1].line, 231);

  // The records whose text differs between the two keyword files, and no other.
  const auto records_a = records_by_name(keywords_of(a));
  const auto records_b = records_by_name(keywords_of(b));
  std::set<Name> differing;
  for (const auto& [name, text] : records_a) {
    const auto found = records_b.find(name);
    if (found == records_b.end() || found->second != text) differing.insert(name);
  }
  for (const auto& [name, text] : records_b) {
    if (!records_a.count(name)) differing.insert(name);
  }
  std::set<Name> changed;
  for (const RecordChange& c : d.changes) changed.insert({c.key, c.occurrence});
  EXPECT_EQ(changed, differing);
  EXPECT_EQ(d.records_differing(), differing.size());
  EXPECT_TRUE(changed.count({"DesPressSS", 1}));

  // Each change's lines: among the lines that differ, and behind the record on a side.
  const Explanation ea = explain_text(a);
  const Explanation eb = explain_text(b);
  // For each record name, this collects every deck line that either explanation ties to it,
  // covering both written and absent records; a change's lines must lie within this set and among
  // the two edited lines.
  std::map<Name, std::set<int>> behind;
  for (const Explanation* e : {&ea, &eb}) {
    for (const ExplainedRecord& r : e->records)
      behind[{r.key, r.occurrence}].insert(r.lines.begin(), r.lines.end());
    for (const AbsentRecord& r : e->absent)
      behind[{r.key, r.occurrence}].insert(r.lines.begin(), r.lines.end());
  }
  for (const RecordChange& c : d.changes) {
    EXPECT_FALSE(c.lines.empty()) << c.key;
    for (const int line : c.lines) {
      EXPECT_TRUE(line == 55 || line == 231) << c.key << " " << line;
      EXPECT_TRUE(behind[Name(c.key, c.occurrence)].count(line)) << c.key << " " << line;
    }
  }
  // Of the two edited lines, only 231 is behind the design pressure record, so its change must
  // list that line alone.
  for (const RecordChange& c : d.changes) {
    if (c.key == "DesPressSS") {
      EXPECT_EQ(c.lines, std::vector<int>{231});
    }
  }
}

TEST(DiffDecks, IdenticalDecksDifferInNothing) {
  const std::string a = example_deck();
  const Diff d = diff_texts({a}, {a});
  ASSERT_TRUE(d.ok());
  EXPECT_TRUE(d.changes.empty());
  EXPECT_TRUE(d.deck_lines.empty());
  EXPECT_EQ(d.records_differing(), 0u);
}

// The keyword text with every number written with `decimals` digits after the point.
std::string with_decimals(const std::string& keyword_text, int decimals, double& worst) {
  // Each line that has a point and no quote has the number around that point rewritten with
  // `decimals` places. The number runs from after the last comma before the point (or from the
  // line start) to six digits past the point. At 4 places, 350.123456 becomes 350.1235, a relative
  // error of about 1.3e-7; worst keeps the largest such error. List headers have no point and
  // quoted text is skipped, so both pass through unchanged.
  std::string out;
  std::size_t start = 0;
  while (start < keyword_text.size()) {
    std::size_t end = keyword_text.find('\n', start);
    end = end == std::string::npos ? keyword_text.size() : end + 1;
    std::string line = keyword_text.substr(start, end - start);
    start = end;
    // A number stands after the key or alone before ", ": digits, a point, six digits.
    const std::size_t point = line.find('.');
    const std::size_t first = line.find_last_of(",\n", point == std::string::npos ? 0 : point);
    if (point != std::string::npos && line.find('"') == std::string::npos) {
      const std::size_t from = first == std::string::npos ? 0 : first + 1;
      const std::size_t to = point + 7;
      const double value = std::stod(line.substr(from, to - from));
      char cut[64];
      std::snprintf(cut, sizeof cut, "%.*f", decimals, value);
      const double rounded = std::stod(cut);
      // Zero is left out so the ratio never divides by zero; its rounding error is zero anyway.
      if (value != 0.0) worst = std::max(worst, std::fabs(value - rounded) / std::fabs(value));
      line.replace(from, to - from, cut);
    }
    out += line;
  }
  return out;
}

TEST(DiffDeckAgainstKeywords, OtherDigitsDifferOnlyBeyondTheTolerance) {
  const std::string deck = example_deck();
  double worst = 0.0;
  const std::string cut = with_decimals(keywords_of(deck), 4, worst);
  // Rounding must change at least one number, or the tolerance checks below would prove nothing.
  ASSERT_NE(cut, keywords_of(deck));
  ASSERT_GT(worst, 0.0);

  // At tolerance 0 the rounded numbers show as changed records, every one of kind changed, and
  // there are no deck lines because only one side is a deck.
  const Diff exact = diff_texts({deck}, {cut});
  ASSERT_TRUE(exact.ok());
  EXPECT_TRUE(exact.a.is_deck);
  EXPECT_FALSE(exact.b.is_deck);
  EXPECT_FALSE(exact.changes.empty());
  EXPECT_TRUE(exact.deck_lines.empty());
  for (const RecordChange& c : exact.changes) EXPECT_EQ(c.kind, ChangeKind::changed) << c.key;

  DiffOptions covering;
  // Set a hair above the worst rounding error, so even the most rounded number falls inside the
  // tolerance and nothing differs.
  covering.tolerance = worst * 1.000001;
  EXPECT_TRUE(diff_texts({deck}, {cut}, covering).changes.empty());
}

TEST(DiffDeckAgainstKeywords, LinesBehindComeFromTheDeckSide) {
  const std::string deck = example_deck();
  std::string kw = keywords_of(deck);
  const std::size_t at = kw.find("DesPressSS,");
  ASSERT_NE(at, std::string::npos);
  // Removes the first DesPressSS line with its line feed, so the record exists only on the deck
  // side.
  kw.erase(at, kw.find('\n', at) + 1 - at);

  std::vector<int> behind;
  for (const ExplainedRecord& r : explain_text(deck).records) {
    if (r.key == "DesPressSS") behind = r.lines;
  }
  ASSERT_FALSE(behind.empty());
  // With the deck as a the record is only_in_a, and swapped it is only_in_b; in both cases its
  // lines are the deck explanation's lines.
  for (const bool deck_first : {true, false}) {
    const Diff d = deck_first ? diff_texts({deck}, {kw}) : diff_texts({kw}, {deck});
    ASSERT_TRUE(d.ok());
    ASSERT_EQ(d.changes.size(), 1u);
    EXPECT_EQ(d.changes[0].kind, deck_first ? ChangeKind::only_in_a : ChangeKind::only_in_b);
    EXPECT_EQ(d.changes[0].key, "DesPressSS");
    EXPECT_EQ(d.changes[0].lines, behind);
  }
}

TEST(DiffDecks, AFailingDeckIsNamedAndNothingIsCompared) {
  const std::string a = example_deck();
  const std::string b = with_line(a, 55, "1.2.3");
  const Diff d = diff_texts({a}, {b});
  EXPECT_FALSE(d.ok());
  EXPECT_TRUE(d.a.result.ok());
  EXPECT_EQ(d.b.result.status, Status::deck_malformed);
  EXPECT_EQ(d.b.result.line, 55);
  EXPECT_TRUE(d.changes.empty());
}

TEST(DiffDecks, AsDeckOverridesRecognition) {
  // A keyword file taken for a deck is converted as one: its lines are not a deck's.
  const std::string kw = keywords_of(example_deck());
  // The first side is forced to be read as a deck even though its text is keyword text; the second
  // side, left to recognition, is read as keywords.
  const Diff d = diff_texts({kw, DiffInputKind::deck}, {kw});
  EXPECT_TRUE(d.a.is_deck);
  EXPECT_FALSE(d.b.is_deck);
}

}  // namespace
}  // namespace qalt2morv
