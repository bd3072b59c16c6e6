// The explanation against a plain reading of its definition: every variant built as deck
// bytes and converted on its own, records matched by key and occurrence.
#include "qalt2morv/explain.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qalt2morv/deck_layout.hpp"
#include "qalt2morv/keyword_reader.hpp"
#include "support/deck_builder.hpp"

namespace qalt2morv {
namespace {

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Name = std::pair<std::string, int>;

struct Reference {
  // For every record of the unvaried deck, the lines whose probes change or drop it; a record no
  // probe touches keeps an empty list.
  std::map<Name, std::vector<int>> behind;
  // Records the unvaried deck does not write, each with the lines whose probes make it appear.
  std::map<Name, std::vector<int>> absent;
  std::vector<int> failing;
};

// Appends a line unless it was the last one added. Lines arrive in ascending order and all probes
// of a line come together, so each list ends up ascending with no repeats.
void add(std::vector<int>& lines, int line) {
  if (lines.empty() || lines.back() != line) lines.push_back(line);
}

std::map<Name, std::string> records_by_name(const std::string& keyword_text) {
  std::map<Name, std::string> m;
  for (const Record& r : read_keyword_text(keyword_text)) m[{r.key, r.occurrence}] = r.text;
  return m;
}

// The texts a line is set to, from the kind the deck layout gives it: every line is emptied
// and set to 7; a number also to -7, and to 99999 as an integer or 99999. as a real.
std::vector<std::string> probes_by_definition(int line) {
  // A line the layout leaves undefined (null field) gets only the blank and "7" probes; kinds are
  // matched by substring.
  std::vector<std::string> probes = {"", "7"};
  const DeckLineField* f = deck_line_field(line);
  const std::string kind = f != nullptr ? std::string(f->kind) : std::string();
  const bool integer = kind.find("integer") != std::string::npos;
  const bool real = kind.find("real") != std::string::npos;
  if (integer || real) probes.push_back("-7");
  if (integer) probes.push_back("99999");
  if (real) probes.push_back("99999.");
  return probes;
}

// The definition, step by step, on bytes.
Reference explain_by_definition(const std::string& deck) {
  // Splits on line feeds only, so the CR bytes of a CRLF deck stay inside each piece and reach
  // every variant; a last line without a feed is still kept.
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t feed; (feed = deck.find('\n', start)) != std::string::npos; start = feed + 1) {
    pieces.push_back(deck.substr(start, feed - start));
  }
  if (start < deck.size()) pieces.push_back(deck.substr(start));
  Reference ref;
  std::string original_text;
  ConvertOptions lf;
  lf.line_ending = LineEnding::lf;
  EXPECT_TRUE(convert_text(deck, original_text, lf).ok());
  const auto original = records_by_name(original_text);
  // Seeds an entry for every original record, so a record no line affects compares as an empty
  // list.
  for (const auto& [name, text] : original) ref.behind[name];
  for (int line = 1; line <= 499; ++line) {
    for (const std::string& replacement : probes_by_definition(line)) {
      // A deck shorter than the line is first extended to it with empty lines.
      const std::size_t count = std::max(pieces.size(), static_cast<std::size_t>(line));
      std::string variant;
      // Every variant line ends in a feed, so a deck with no feed after its last line still gets
      // one, and lines between the deck's end and the varied line are empty.
      for (std::size_t i = 0; i < count; ++i) {
        if (i + 1 == static_cast<std::size_t>(line)) {
          variant += replacement;
        } else if (i < pieces.size()) {
          variant += pieces[i];
        }
        variant += '\n';
      }
      std::string text;
      // A failing variant only marks its line as failing; its records are not compared.
      if (!convert_text(variant, text, lf).ok()) {
        add(ref.failing, line);
        continue;
      }
      const auto changed = records_by_name(text);
      // A record counts as behind the line when the variant drops it or writes it with any other
      // text.
      for (const auto& [name, record_text] : original) {
        const auto found = changed.find(name);
        if (found == changed.end() || found->second != record_text) add(ref.behind[name], line);
      }
      for (const auto& [name, record_text] : changed) {
        if (!original.count(name)) add(ref.absent[name], line);
      }
    }
  }
  return ref;
}

void expect_matches_definition(const std::string& deck, const std::string& label) {
  ConvertOptions lf;
  lf.line_ending = LineEnding::lf;
  const Explanation e = explain_text(deck, lf);
  // The assertion returns early, so no reference is built for a deck that fails to explain.
  ASSERT_TRUE(e.result.ok()) << label << ": " << e.result.message;
  const Reference ref = explain_by_definition(deck);
  std::map<Name, std::vector<int>> behind;
  for (const ExplainedRecord& r : e.records) behind[{r.key, r.occurrence}] = r.lines;
  EXPECT_EQ(behind, ref.behind) << label;
  std::map<Name, std::vector<int>> absent;
  for (const AbsentRecord& r : e.absent) absent[{r.key, r.occurrence}] = r.lines;
  EXPECT_EQ(absent, ref.absent) << label;
  EXPECT_EQ(e.failing_lines, ref.failing) << label;
  // Absent records must be listed sorted by key, then by occurrence, which is the order of the
  // pair.
  std::vector<Name> order;
  for (const AbsentRecord& r : e.absent) order.emplace_back(r.key, r.occurrence);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()))
      << label << ": absent records by key, then occurrence";
}

// Puts a CR before every line feed, turning an LF deck into CRLF.
std::string crlf(const std::string& deck) {
  std::string out;
  for (const char c : deck) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(Explain, ExampleDecksMatchTheDefinition) {
  int decks = 0;
  // Takes every .deck file in the examples directory, in whatever order the directory lists them.
  for (const auto& entry : std::filesystem::directory_iterator(QALT2MORV_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".deck") continue;
    expect_matches_definition(read_file(entry.path()), entry.path().filename().string());
    ++decks;
  }
  EXPECT_GE(decks, 4);
}

// Every deck file of a directory: one that converts matches the definition, one that fails
// explains nothing. Returns the number of decks that converted.
int expect_directory_matches_definition(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> paths;
  // Takes every entry, not only .deck files, sorted by path so that failures are reported in a
  // fixed order.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  int converted = 0;
  for (const auto& path : paths) {
    const std::string deck = read_file(path);
    std::string text;
    // A deck that fails to convert must also fail to explain, leaving the records, absent records
    // and failing lines all empty.
    if (!convert_text(deck, text).ok()) {
      const Explanation e = explain_text(deck);
      EXPECT_FALSE(e.result.ok()) << path;
      EXPECT_TRUE(e.records.empty() && e.absent.empty() && e.failing_lines.empty()) << path;
      continue;
    }
    expect_matches_definition(deck, path.filename().string());
    ++converted;
  }
  return converted;
}

TEST(Explain, FuzzCorpusDecksMatchTheDefinition) {
  EXPECT_GE(expect_directory_matches_definition(QALT2MORV_FUZZ_CORPUS_DIR), 10);
}

TEST(Explain, GeneratedDecksMatchTheDefinition) {
#ifdef QALT2MORV_GENERATED_DECKS_DIR
  EXPECT_GE(expect_directory_matches_definition(QALT2MORV_GENERATED_DECKS_DIR), 30);
#else
  GTEST_SKIP() << "no generated decks in this build (Python missing)";
#endif
}

TEST(Explain, DeckShapesMatchTheDefinition) {
  const std::string deck =
      read_file(std::filesystem::path(QALT2MORV_EXAMPLES_DIR) / "aes_crude_preheat.deck");
  std::string no_final_feed = deck;
  while (!no_final_feed.empty() && no_final_feed.back() == '\n') no_final_feed.pop_back();
  const struct {
    const char* label;
    std::string deck;
  } cases[] = {
      {"CRLF line ends", crlf(deck)},
      {"no line feed after the last line", no_final_feed},
      {"line 1 shifted by a leading blank", " " + deck},
      {"every line shifted by two leading blanks", "  " + deck},
      {"a short deck shifted", " " + testing::build_deck({{150, "450"}, {151, "100"}}, 160)},
      {"a short deck", testing::build_deck({{150, "450"}, {151, "100"}}, 160)},
  };
  for (const auto& c : cases) expect_matches_definition(c.deck, c.label);
}

TEST(Explain, ThePlainCaseNamesItsLines) {
  const Explanation e =
      explain_file(std::string(QALT2MORV_EXAMPLES_DIR) + "/aes_crude_preheat.deck");
  ASSERT_TRUE(e.result.ok());
  // deck_lines counts the deck's lines, and each record's lines must come in ascending order.
  EXPECT_GT(e.deck_lines, 0);
  for (const ExplainedRecord& r : e.records) {
    EXPECT_TRUE(std::is_sorted(r.lines.begin(), r.lines.end())) << r.key;
  }
  const auto found = std::find_if(e.records.begin(), e.records.end(),
                                  [](const ExplainedRecord& r) { return r.key == "QALTUoM"; });
  ASSERT_NE(found, e.records.end());
  EXPECT_NE(std::find(found->lines.begin(), found->lines.end(), 1), found->lines.end())
      << "the unit letter of deck line 1 writes the unit system record";
}

// Returns the lines of the first record with the key. A missing record is a test failure and
// yields an empty list, so any later holds check fails as well.
std::vector<int> lines_behind(const Explanation& e, const std::string& key) {
  for (const ExplainedRecord& r : e.records) {
    if (r.key == key) return r.lines;
  }
  ADD_FAILURE() << key << " is not written";
  return {};
}

bool holds(const std::vector<int>& lines, int line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(Explain, ADefaultedDesignPressureNamesTheOperatingPressureBelowItsThreshold) {
  // A vertical BEM condenser whose line 231 leaves the shell-side design pressure at 0: the
  // default comes from line 133, 45 and so below the 84 where the default stops being 75.
  // Only 99999. takes line 133 over that threshold.
  const std::string deck = testing::build_deck({{19, "BEM"},
                                                {133, "45"},
                                                {150, "300"},
                                                {151, "250"},
                                                {152, "80"},
                                                {153, "120"},
                                                {214, "90"},
                                                {231, "0"}});
  const Explanation e = explain_text(deck);
  ASSERT_TRUE(e.result.ok()) << e.result.message;
  const std::vector<int> lines = lines_behind(e, "DesPressSS");
  EXPECT_TRUE(holds(lines, 133) && holds(lines, 231)) << ::testing::PrintToString(lines);
}

TEST(Explain, AShortDeckIsExtendedToTheLineVaried) {
  // 153 lines: line 171 (shell-side fouling resistance) lies beyond the end, yet set to 7 it
  // reads 0.00007 and writes the hot stream's fouling resistance the deck lacks.
  const std::string deck =
      testing::build_deck({{150, "300"}, {151, "250"}, {152, "80"}, {153, "120"}}, 153);
  const Explanation e = explain_text(deck);
  ASSERT_TRUE(e.result.ok()) << e.result.message;
  // deck_lines counts the deck as given, 153 lines, not the lines varied past its end.
  EXPECT_EQ(e.deck_lines, 153);
  const auto found = std::find_if(e.absent.begin(), e.absent.end(),
                                  [](const AbsentRecord& a) { return a.key == "FoulResHS"; });
  ASSERT_NE(found, e.absent.end());
  EXPECT_TRUE(holds(found->lines, 171)) << ::testing::PrintToString(found->lines);
}

TEST(Explain, AFailedDeckGivesItsStatusAndNoLists) {
  const struct {
    const char* label;
    Explanation e;
    Status status;
  } cases[] = {
      {"missing deck", explain_file("/nonexistent/deck.deck"), Status::deck_unreadable},
      {"directory", explain_file(QALT2MORV_EXAMPLES_DIR), Status::deck_unreadable},
      {"malformed field", explain_text(testing::build_deck({{41, "N/A"}})), Status::deck_malformed},
  };
  // Every failure, whether reading or converting, must give its status, a message, no lists and no
  // keyword text; a directory path counts as unreadable just like a missing file.
  for (const auto& c : cases) {
    EXPECT_EQ(c.e.result.status, c.status) << c.label;
    EXPECT_FALSE(c.e.result.message.empty()) << c.label;
    EXPECT_TRUE(c.e.records.empty() && c.e.absent.empty() && c.e.failing_lines.empty()) << c.label;
    EXPECT_TRUE(c.e.keyword_text.empty()) << c.label;
  }
}

}  // namespace
}  // namespace qalt2morv
