// explain's notes under each record and its word on a key the deck does not write, as text
// and as JSON, the deck given on standard input.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.hpp"
#include "support/test_files.hpp"

using nlohmann::json;

namespace qalt2morv::cli {
namespace {

// The example shell-and-tube deck with deck line `line` replaced.
std::string example_with(int line, const std::string& text) {
  std::istringstream in(testing::read_file(QALT2MORV_EXAMPLES_DIR "/aes_crude_preheat.deck"));
  std::string deck, l;
  for (int k = 1; std::getline(in, l); ++k) deck += (k == line ? text : l) + "\n";
  return deck;
}

// Line 231 at 0: the shell-side design pressure is the default from the operating pressure
// of line 133.
const std::string kDefaulted = example_with(231, "0");

TEST(ExplainNotes, ADefaultedRecordShowsItsRuleUnderItsLines) {
  const CliRun r = run_cli({"explain", "-", "DesPressSS"}, kDefaulted);
  ASSERT_EQ(r.code, 0) << r.err;
  const std::size_t lines = r.out.find("  line 231 (shell_design_pressure): 0\n");
  const std::size_t note = r.out.find(
      "  note: line 231 (shell_design_pressure): info (default): deck line 231 reads 0; default");
  EXPECT_NE(r.out.find("  line 133 (shell_inlet_pressure)"), std::string::npos) << r.out;
  ASSERT_NE(lines, std::string::npos) << r.out;
  ASSERT_NE(note, std::string::npos) << r.out;
  EXPECT_LT(lines, note) << "the note follows the lines: " << r.out;
  EXPECT_NE(r.out.find("(deck line 133)", note), std::string::npos) << r.out;
}

TEST(ExplainNotes, JsonRecordsCarryTheNotesOfTheirLinesOnly) {
  const CliRun r = run_cli({"explain", "-", "--format", "json"}, kDefaulted);
  ASSERT_EQ(r.code, 0) << r.err;
  const json doc = json::parse(r.out);
  bool defaulted = false;
  for (const json& rec : doc["records"]) {
    ASSERT_TRUE(rec.contains("notes")) << rec["key"];
    const auto lines = rec["lines"].get<std::vector<int>>();
    for (const json& n : rec["notes"]) {
      for (const char* key : {"kind", "severity", "line", "field", "found", "message"})
        EXPECT_TRUE(n.contains(key)) << key;
      EXPECT_NE(std::find(lines.begin(), lines.end(), n["line"].get<int>()), lines.end())
          << rec["key"] << ": a note on a line not behind it";
    }
    if (rec["key"] == "DesPressSS") {
      ASSERT_EQ(rec["notes"].size(), 1u) << rec.dump();
      EXPECT_EQ(rec["notes"][0]["kind"], "default");
      EXPECT_EQ(rec["notes"][0]["line"], 231);
      defaulted = true;
    }
  }
  EXPECT_TRUE(defaulted) << "DesPressSS written";
  EXPECT_FALSE(doc.contains("not_written")) << "no key asked for";
}

TEST(ExplainNotes, AKeyTheDeckDoesNotWriteIsSaidSo) {
  const std::string deck = testing::read_file(QALT2MORV_EXAMPLES_DIR "/aes_crude_preheat.deck");
  struct Case {
    std::string key;
    std::string text;        // a part of the text output
    std::vector<int> lines;  // JSON not_written lines
  };
  const Case cases[] = {
      // Tube rows make an air-cooled exchanger: line 485 alone brings its records in.
      {"TubeRowDeep",
       "TubeRowDeep is not written for this deck; a change of one of these lines writes it:\n"
       "absent: TubeRowDeep\n  line 485 (tube_rows)",
       {485}},
      // A kettle's diameter takes a kettle shell and its diameter both: no single line.
      {"KetlOD",
       "KetlOD is not written for this deck, and no change of a single deck line writes it\n",
       {}},
  };
  for (const Case& c : cases) {
    const CliRun text = run_cli({"explain", "-", c.key}, deck);
    EXPECT_EQ(text.code, 0) << c.key << text.err;
    EXPECT_NE(text.out.find(c.text), std::string::npos) << c.key << ": " << text.out;
    const CliRun js = run_cli({"explain", "-", c.key, "--format", "json"}, deck);
    ASSERT_EQ(js.code, 0) << c.key << js.err;
    const json doc = json::parse(js.out);
    ASSERT_EQ(doc["not_written"].size(), 1u) << js.out;
    EXPECT_EQ(doc["not_written"][0]["key"], c.key);
    EXPECT_EQ(doc["not_written"][0]["lines"].get<std::vector<int>>(), c.lines) << js.out;
    EXPECT_NE(c.text.find(doc["not_written"][0]["message"].get<std::string>()), std::string::npos)
        << "the text's own words: " << js.out;
  }
  // A key the deck writes is not among them.
  const json doc = json::parse(run_cli({"explain", "-", "TempInSS", "--format", "json"}, deck).out);
  EXPECT_TRUE(doc["not_written"].empty()) << doc.dump();
  // A deck that fails tells nothing of what a line would bring in.
  const CliRun failed =
      run_cli({"explain", "-", "KetlOD", "--format", "json"}, example_with(41, "N/A"));
  EXPECT_EQ(failed.code, 1);
  EXPECT_FALSE(json::parse(failed.out).contains("not_written")) << failed.out;
}

}  // namespace
}  // namespace qalt2morv::cli
