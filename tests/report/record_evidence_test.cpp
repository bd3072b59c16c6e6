// Every record's row on the page shows, in its printed text, the notes the conversion made on
// the deck lines behind it: the default it chose, the text it cut, the count it capped, the
// word it did not recognise; and no note of a line that is not behind it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qalt2morv/report.hpp"
#include "support/case_table.hpp"
#include "support/deck_builder.hpp"

namespace qalt2morv {
namespace {

using testing::build_deck;

// The row of the first record `key` on the page, from its start tag to its end.
std::string row_of(const std::string& html, const std::string& key) {
  const std::size_t start = html.find("<tr data-key=\"" + key + "\"");
  if (start == std::string::npos) return {};
  return html.substr(start, html.find("</tr>", start) - start);
}

std::vector<std::string> notes_in(const std::string& row) {
  std::vector<std::string> notes;
  const std::string open = "<div class=\"record-note\"";
  for (std::size_t at = row.find(open); at != std::string::npos; at = row.find(open, at + 1)) {
    const std::size_t text = row.find('>', at) + 1;
    notes.push_back(row.substr(at, row.find("</div>", text) - at));
  }
  return notes;
}

// One deck with a note of each kind the conversion makes on a line: the shell-side design
// pressure left empty (default from line 133), the tube passes with text past the integer
// field's columns (cut), nine inlets of a cross-flow shell (capped to five), and a rear head
// letter that is none (unrecognised).
std::string noted_deck() {
  return build_deck(
      {{19, "AXQ"}, {39, "2        7"}, {133, "65"}, {451, "9"}, {55, "6"}, {56, "6"}});
}

struct Case {
  std::string name;
  std::string key;      // the record
  std::string line;     // the note's deck line, behind the record
  std::string kind;     // the note's kind
  std::string message;  // a part of what happened, as the note says it
};

class NotesBesideRecords : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    page_ = new ReportPage(build_report_page(noted_deck(), "n.deck"));
  }
  static void TearDownTestSuite() {
    delete page_;
    page_ = nullptr;
  }
  static ReportPage* page_;
};
ReportPage* NotesBesideRecords::page_ = nullptr;

TEST_P(NotesBesideRecords, ShowTheRuleOfTheLineBehindTheRecord) {
  const Case& c = GetParam();
  ASSERT_TRUE(page_->summary.result.ok());
  const std::string row = row_of(page_->html, c.key);
  ASSERT_FALSE(row.empty()) << c.key;
  std::vector<std::string> of_line;
  for (const std::string& note : notes_in(row)) {
    if (note.find("data-line=\"" + c.line + "\"") != std::string::npos) of_line.push_back(note);
  }
  ASSERT_EQ(of_line.size(), 1u) << row;
  EXPECT_NE(of_line[0].find("data-kind=\"" + c.kind + "\""), std::string::npos) << of_line[0];
  EXPECT_NE(of_line[0].find(c.kind + " (line " + c.line + "): "), std::string::npos) << of_line[0];
  EXPECT_NE(of_line[0].find(c.message), std::string::npos) << of_line[0];
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, NotesBesideRecords,
    ::testing::Values(
        Case{"Default", "DesPressSS", "231", "default",
             "deck line 231 is empty; default 75 from shell_inlet_pressure 65 (deck line 133)"},
        Case{"DefaultUnderTheHotSideKey", "PresDsgnHS", "231", "default", "default 75"},
        Case{"Cut", "TubePasses", "39", "cut", "columns 10 on are not read"},
        Case{"Capped", "NozFunctionA-O", "451", "capped", "9 given, 5 placed"},
        Case{"Unrecognised", "HdFrType", "19", "unrecognised", "&quot;AXQ&quot; not recognised"}),
    testing::CaseName());

TEST(NotesBesideRecords, StayOffRecordsTheirLineIsNotBehind) {
  const ReportPage page = build_report_page(noted_deck(), "n.deck");
  for (const char* key : {"ExchPosi", "BafOri", "NozNomDiamSS", "TubeMtl"}) {
    const std::string row = row_of(page.html, key);
    ASSERT_FALSE(row.empty()) << key;
    EXPECT_TRUE(notes_in(row).empty()) << row;
  }
}

// Line 1 is quoted in the heading; a row names it only when nothing else stands behind it,
// and its data-lines keep it for a check against the explanation.
TEST(RecordEvidence, LeavesLineOneToTheHeading) {
  const ReportPage page = build_report_page(noted_deck(), "n.deck");
  const std::string uom = row_of(page.html, "QALTUoM");
  EXPECT_NE(uom.find("data-lines=\"1\""), std::string::npos) << uom;
  EXPECT_NE(uom.find("line 1 only"), std::string::npos) << uom;
  const std::string passes = row_of(page.html, "TubePasses");
  EXPECT_NE(passes.find("data-lines=\"1 39\""), std::string::npos) << passes;
  EXPECT_EQ(passes.find("data-line=\"1\""), std::string::npos) << passes;
  EXPECT_NE(passes.find("<code class=\"deck-text\">2        7</code>"), std::string::npos)
      << passes;
}

}  // namespace
}  // namespace qalt2morv
