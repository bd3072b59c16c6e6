// The report page against the keyword file it is built from: every nozzle and dome element
// carries its slot's entries exactly as the lists write them; the heading, notes, error page,
// records and escaping; and the index page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "qalt2morv/keyword_reader.hpp"
#include "qalt2morv/report.hpp"
#include "support/case_table.hpp"
#include "support/deck_builder.hpp"
#include "support/test_files.hpp"

namespace qalt2morv {
namespace {

namespace fs = std::filesystem;
using testing::build_deck;
using testing::convert_ok;
using testing::read_file;
using Attributes = std::map<std::string, std::string>;

// The attributes of every start tag that has attribute `marker`, in document order.
std::vector<Attributes> tags_with(const std::string& html, const std::string& marker) {
  std::vector<Attributes> tags;
  for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
    const std::size_t end = html.find('>', at);
    const std::string tag = html.substr(at, end - at);
    if (tag.find(" " + marker + "=\"") == std::string::npos) continue;
    Attributes a;
    for (std::size_t eq = tag.find("=\""); eq != std::string::npos; eq = tag.find("=\"", eq + 2)) {
      const std::size_t name_start = tag.rfind(' ', eq) + 1;
      const std::size_t value_end = tag.find('"', eq + 2);
      a[tag.substr(name_start, eq - name_start)] = tag.substr(eq + 2, value_end - eq - 2);
      eq = value_end - 1;
    }
    tags.push_back(std::move(a));
  }
  return tags;
}

// The text of html from the first `from` to the `to` after it.
std::string part_of(const std::string& html, const std::string& from, const std::string& to) {
  const std::size_t start = html.find(from);
  if (start == std::string::npos) return {};
  return html.substr(start, html.find(to, start) - start);
}

std::vector<std::string> list_of(const std::vector<Record>& records, std::string_view key) {
  for (const Record& r : records) {
    if (r.key == key) return r.values;
  }
  return {};
}

std::string entry(const std::vector<std::string>& list, std::size_t i) {
  return i < list.size() ? list[i] : std::string();
}

struct DeckCase {
  std::string name;
  std::string deck;
};

// Failures name the case, not its bytes.
void PrintTo(const DeckCase& c, std::ostream* os) { *os << c.name; }

std::string example(const char* file) { return read_file(fs::path(QALT2MORV_EXAMPLES_DIR) / file); }

// One deck per shell type and the cases of the layout that reach far: split outlets, belts,
// many tube-side nozzles, a vertical unit, a kettle with its outlets on the rear end.
std::vector<DeckCase> deck_cases() {
  return {
      {"AesExample", example("aes_crude_preheat.deck")},
      {"AirCoolerExample", example("air_cooler_product.deck")},
      {"AjsVerticalExample", example("ajs_vertical_condenser.deck")},
      {"BkuKettleExample", example("bku_kettle_reboiler.deck")},
      {"FShell",
       build_deck({{19, "AFT"}, {39, "2"}, {55, "8"}, {56, "8"}, {279, "6"}, {280, "6"}})},
      {"GShell", build_deck({{19, "BGM"}, {39, "1"}, {55, "10"}, {56, "10"}, {279, "4"}})},
      {"HShell", build_deck({{19, "AHL"}, {55, "6"}, {56, "6"}, {283, "3"}})},
      {"JShellTwoInletsWithBelts",
       build_deck(
           {{19, "AJ21S"}, {451, "2"}, {251, "3"}, {252, "1"}, {284, "1"}, {55, "12"}, {56, "6"}})},
      {"KShellSplitOutletOnTheRearEnd",
       build_deck({{19, "BKT"}, {451, "1"}, {452, "3"}, {283, "4"}, {55, "8"}, {56, "12"}})},
      {"XShellThreeInlets", build_deck({{19, "AXP"}, {451, "3"}, {55, "6"}, {56, "8"}})},
      {"EShellVerticalManyTubeNozzles", build_deck({{19, "AEW"},
                                                    {214, "90"},
                                                    {247, "1"},
                                                    {451, "4"},
                                                    {452, "2"},
                                                    {453, "3"},
                                                    {454, "3"},
                                                    {55, "4"},
                                                    {56, "4"}})},
      {"XShellFullTable", build_deck({{19, "BXU"},
                                      {451, "5"},
                                      {453, "4"},
                                      {454, "4"},
                                      {283, "3"},
                                      {55, "30"},
                                      {56, "30"},
                                      {279, "30"},
                                      {280, "30"},
                                      {251, "3"},
                                      {252, "1"}})},
      {"KettleFiveInletsFourOutlets",
       build_deck(
           {{19, "DKS"}, {451, "5"}, {452, "4"}, {453, "2"}, {283, "6"}, {55, "20"}, {56, "20"}})},
      {"AirCoolerInducedDraftAxialNozzles", build_deck({{235, "AXIAL"},
                                                        {485, "6"},
                                                        {480, "INDUCED"},
                                                        {226, "3"},
                                                        {39, "1"},
                                                        {453, "2"},
                                                        {454, "2"},
                                                        {279, "6"},
                                                        {280, "6"}})},
  };
}

class NozzleElements : public ::testing::TestWithParam<DeckCase> {};

TEST_P(NozzleElements, CarryTheKeywordListsEntryByEntry) {
  const std::vector<Record> records = read_keyword_text(convert_ok(GetParam().deck));
  const ReportPage page = build_report_page(GetParam().deck, "case.deck");
  ASSERT_TRUE(page.summary.result.ok()) << page.summary.result.message;

  const auto functions = list_of(records, "NozFunctionA-O");
  const auto diameters = list_of(records, "NozcylODA-O");
  const auto locations = list_of(records, "NozLocA-O");
  const auto angles = list_of(records, "NozOriAngA-O");
  ASSERT_FALSE(functions.empty()) << "the case places no nozzle";
  // The drawn nozzles, then the schedule's rows: one per used slot each, in slot order.
  for (const std::string& part : {part_of(page.html, "<svg", "</svg>"),
                                  part_of(page.html, "id=\"nozzle-schedule\"", "</section>")}) {
    const std::vector<Attributes> nozzles = tags_with(part, "data-slot");
    ASSERT_EQ(nozzles.size(), functions.size());
    for (std::size_t i = 0; i < nozzles.size(); ++i) {
      Attributes a = nozzles[i];
      SCOPED_TRACE("slot " + std::string(1, static_cast<char>('A' + i)));
      EXPECT_EQ(a["data-slot"], std::string(1, static_cast<char>('A' + i)));
      EXPECT_EQ(a["data-function"], entry(functions, i));
      EXPECT_EQ(a["data-diameter"], entry(diameters, i));
      EXPECT_EQ(a["data-location"], entry(locations, i));
      EXPECT_EQ(a["data-angle"], entry(angles, i));
    }
  }

  const auto dome_types = list_of(records, "NozDomType");
  const auto dome_locations = list_of(records, "NozDomLoc");
  const std::vector<Attributes> domes = tags_with(page.html, "data-dome");
  ASSERT_EQ(domes.size(), dome_types.size());
  for (std::size_t i = 0; i < domes.size(); ++i) {
    Attributes a = domes[i];
    EXPECT_EQ(a["data-dome"], std::string(1, static_cast<char>('A' + i)));
    EXPECT_EQ(a["data-location"], entry(dome_locations, i));
  }
}

// Every value of the data sheet carries its record's key and occurrence and the text the
// keyword file writes for it; a value shown as absent has no record of that key.
TEST_P(NozzleElements, DataSheetValuesAreTheRecordsAsWritten) {
  const std::vector<Record> records = read_keyword_text(convert_ok(GetParam().deck));
  const std::string sheet = part_of(build_report_page(GetParam().deck, "case.deck").html,
                                    "id=\"data-sheet\"", "</section>");
  const std::vector<Attributes> values = tags_with(sheet, "data-key");
  ASSERT_GT(values.size(), 20u);
  std::size_t shown = 0;
  for (Attributes a : values) {
    const Record* found = nullptr;
    for (const Record& r : records) {
      if (r.key == a["data-key"] && std::to_string(r.occurrence) == a["data-occurrence"])
        found = &r;
    }
    if (a.count("data-value") == 0) {
      for (const Record& r : records) EXPECT_NE(r.key, a["data-key"]) << "shown as absent";
      continue;
    }
    ASSERT_NE(found, nullptr) << a["data-key"];
    EXPECT_EQ(a["data-value"], found->value) << a["data-key"];
    ++shown;
  }
  EXPECT_GT(shown, 10u);
  // An air cooler's shell-side records hold the air outside its tubes: the column says so.
  const bool air = std::any_of(records.begin(), records.end(),
                               [](const Record& r) { return r.key == "TubeRowDeep"; });
  EXPECT_NE(sheet.find(air ? "\">Air side</th>" : "\">Shell side</th>"), std::string::npos);
  // Materials are the host's codes, which its tables name nowhere: said so, nothing invented.
  EXPECT_NE(sheet.find("host material <span class=\"v\" data-key=\"TubeMtl\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Decks, NozzleElements, ::testing::ValuesIn(deck_cases()),
                         testing::CaseName());

// The drawing's labels: "x", "y" and "text-anchor" of each <text class="label">, its width as
// the page sets it (about 7.4 px a character and a margin).
struct DrawnLabel {
  double left = 0, right = 0, baseline = 0;
  std::string text;
};

std::vector<DrawnLabel> drawn_labels(const std::string& html) {
  std::vector<DrawnLabel> labels;
  for (std::size_t at = html.find("<text "); at != std::string::npos;
       at = html.find("<text ", at + 1)) {
    const std::size_t close = html.find('>', at);
    const std::string tag = html.substr(at, close - at);
    if (tag.find("class=\"label\"") == std::string::npos) continue;
    const auto attribute = [&](const std::string& name) {
      const std::size_t v = tag.find(" " + name + "=\"") + name.size() + 3;
      return tag.substr(v, tag.find('"', v) - v);
    };
    DrawnLabel l;
    l.text = html.substr(close + 1, html.find("</text>", close) - close - 1);
    const double width = 7.4 * static_cast<double>(l.text.size()) + 6.0;
    const double x = std::stod(attribute("x"));
    const std::string anchor = attribute("text-anchor");
    l.left = anchor == "start" ? x : anchor == "end" ? x - width : x - width / 2;
    l.right = l.left + width;
    l.baseline = std::stod(attribute("y"));
    labels.push_back(l);
  }
  return labels;
}

TEST_P(NozzleElements, LabelsStayInThePictureAndApart) {
  const std::string html = build_report_page(GetParam().deck, "case.deck").html;
  const std::size_t view = html.find("viewBox=\"") + 9;
  std::istringstream box(html.substr(view, html.find('"', view) - view));
  double left = 0, top = 0, width = 0, height = 0;
  box >> left >> top >> width >> height;
  const std::vector<DrawnLabel> labels = drawn_labels(html);
  ASSERT_FALSE(labels.empty());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const DrawnLabel& a = labels[i];
    EXPECT_GE(a.left, left) << a.text;
    EXPECT_LE(a.right, left + width) << a.text;
    EXPECT_GE(a.baseline - 12, top) << a.text;
    EXPECT_LE(a.baseline, top + height) << a.text;
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const DrawnLabel& b = labels[j];
      const bool same_band = std::abs(a.baseline - b.baseline) < 13;
      EXPECT_FALSE(same_band && a.left < b.right && b.left < a.right)
          << a.text << " over " << b.text;
    }
  }
}

// A vertical unit is drawn lying: an arrow under the front head, pointing out of it, marks the
// end that stands up, in a band below every label; a horizontal unit or an air cooler has none.
// The schedule says where a nozzle is in the words of the drawing: an air cooler's heads are
// its headers, and a shell-side slot of one falls on the tube bundle (and is worth a look).
TEST(NozzleSchedule, SaysWhereEachNozzleIsDrawn) {
  const struct {
    const char* name;
    std::string deck;
    std::vector<std::string> said;
  } cases[] = {
      {"shell and tube",
       example("aes_crude_preheat.deck"),
       {"<td>2: on the front head cylinder</td>", "<td>7: shell, near the rear tubesheet</td>"}},
      {"air cooler", example("air_cooler_product.deck"), {"<td>2: on the front header</td>"}},
      {"air cooler with a shell letter",
       build_deck({{19, "AFS"}, {485, "4"}, {55, "6"}, {56, "6"}, {279, "4"}, {280, "4"}}),
       {"<td>3: on the tube bundle (an air cooler has no shell)</td>",
        "data-rule=\"shell-nozzles-on-air-cooler\""}},
  };
  for (const auto& c : cases) {
    const std::string html = build_report_page(c.deck, "n.deck").html;
    for (const std::string& said : c.said) EXPECT_NE(html.find(said), std::string::npos) << c.name;
  }
}

TEST(TopEndMarker, StandsUnderTheFrontHeadOfVerticalUnitsOnly) {
  struct Case {
    const char* name;
    std::string deck;
    bool vertical;
  };
  const Case cases[] = {
      {"vertical divided flow", example("ajs_vertical_condenser.deck"), true},
      {"vertical bonnets", build_deck({{19, "BEM"}, {214, "90.0"}, {55, "4"}, {56, "4"}}), true},
      {"horizontal", example("aes_crude_preheat.deck"), false},
      {"kettle", example("bku_kettle_reboiler.deck"), false},
      {"air cooler", example("air_cooler_product.deck"), false},
  };
  for (const Case& c : cases) {
    const std::string svg = part_of(build_report_page(c.deck, "v.deck").html, "<svg", "</svg>");
    const std::string marker = part_of(svg, "<g class=\"top-marker\">", "</g>");
    EXPECT_EQ(!marker.empty(), c.vertical) << c.name;
    if (marker.empty()) continue;
    const std::vector<Attributes> arrow = tags_with(marker, "x1");
    ASSERT_EQ(arrow.size(), 1u) << c.name;
    double front_tubesheet = 1e9;
    for (const Attributes& a : tags_with(svg, "class"))
      if (a.at("class") == "tubesheet")
        front_tubesheet = std::min(front_tubesheet, std::stod(a.at("x")));
    const double tip = std::stod(arrow[0].at("x1")), tail = std::stod(arrow[0].at("x2"));
    EXPECT_LT(tip, tail) << c.name << ": points out of the front (left) end";
    EXPECT_LE(tail, front_tubesheet) << c.name << ": under the front head";
    const double band = std::stod(arrow[0].at("y1"));
    for (const DrawnLabel& l : drawn_labels(svg))
      EXPECT_GT(band - 12, l.baseline) << c.name << ": below " << l.text;
  }
}

TEST(NozzleElementsOfATrimmedList, AreEmptyWhereTheListStops) {
  // The crude preheater's angle list ends at slot C (slot D's angle is 0): D's is "".
  const ReportPage page = build_report_page(example("aes_crude_preheat.deck"), "E-101.deck");
  const std::vector<Attributes> nozzles =
      tags_with(part_of(page.html, "<svg", "</svg>"), "data-slot");
  ASSERT_EQ(nozzles.size(), 4u);
  EXPECT_EQ(nozzles[3].at("data-angle"), "");
  EXPECT_EQ(nozzles[3].at("data-function"), "2.000000");
}

TEST(ReportHeading, NamesTheDeckItsTypeUnitsAndStatus) {
  const ReportPage page = build_report_page(example("ajs_vertical_condenser.deck"), "E-210.deck");
  EXPECT_EQ(page.summary.exchanger_type, "AJS");  // AJ21S: the rear head letter is in column 5
  EXPECT_EQ(page.summary.type_as_written, "AJ21S");
  EXPECT_EQ(page.summary.service, "OVERHEAD CONDENSER E-210");
  EXPECT_NE(page.html.find("Type AJ21S as written"), std::string::npos);
  EXPECT_NE(page.html.find("the front head (left) is the top end"), std::string::npos);
  EXPECT_EQ(page.summary.units, "US customary");
  EXPECT_NE(page.html.find("<h1>E-210.deck</h1>"), std::string::npos);
  EXPECT_NE(page.html.find("OVERHEAD CONDENSER E-210"), std::string::npos);
  EXPECT_NE(page.html.find("VERTICAL, DIVIDED FLOW"), std::string::npos);
  EXPECT_NE(page.html.find("converted"), std::string::npos);
  EXPECT_EQ(build_report_page(example("bku_kettle_reboiler.deck"), "k").summary.units, "SI");
  // No unit letter on line 1 and -1 on line 278: the code, not a made-up system.
  EXPECT_EQ(build_report_page(build_deck({{1, "X"}, {19, "AES"}, {278, "-1"}}), "x").summary.units,
            "code -1, no unit system");
}

// Two leading blanks on deck line 1 shift every line two columns left, so "  AKW" on deck
// line 19 is an AKW exchanger, as the conversion reads it.
TEST(ReportHeading, TypeIsReadAfterTheLeadingBlankShift) {
  std::string deck = "  U\n";
  for (int line = 2; line < 19; ++line) deck += "\n";
  deck += "  AKW\n";
  const ReportPage page = build_report_page(deck, "shifted.deck");
  EXPECT_EQ(page.summary.exchanger_type, "AKW");
  EXPECT_NE(page.html.find("K: kettle"), std::string::npos);
}

// Belts the file gives an air cooler are not drawn (it has no shell to carry them) but are
// worth a look; the type line is quoted as written and marked as an air cooler's.
TEST(ReportDrawing, DrawsNoBeltOnAnAirCoolerAndFlagsIt) {
  const std::string deck = build_deck({{19, "AES"},
                                       {485, "6"},
                                       {226, "3"},
                                       {39, "1"},
                                       {251, "3"},
                                       {252, "1"},
                                       {55, "8"},
                                       {56, "8"},
                                       {279, "6"},
                                       {280, "6"}});
  const std::size_t domes = list_of(read_keyword_text(convert_ok(deck)), "NozDomType").size();
  ASSERT_GE(domes, 1u);
  const ReportPage page = build_report_page(deck, "cooler.deck");
  EXPECT_EQ(tags_with(part_of(page.html, "<svg", "</svg>"), "data-dome").size(), 0u);
  const std::vector<Attributes> flags =
      tags_with(part_of(page.html, "id=\"review-flags\"", "</section>"), "data-rule");
  std::size_t belts = 0;
  for (const Attributes& f : flags) belts += f.at("data-rule") == "belt-without-place" ? 1 : 0;
  EXPECT_EQ(belts, domes);
  EXPECT_EQ(page.summary.type_as_written, "AES (air cooler)");
  EXPECT_EQ(page.summary.exchanger_type, "");
}

// What the records state of the construction is said under the drawing.
TEST(ReportDrawing, StatesPassesTubesheetsAndShells) {
  const ReportPage page = build_report_page(example("aes_crude_preheat.deck"), "E-101.deck");
  EXPECT_NE(page.html.find("Type AES as written"), std::string::npos);
  EXPECT_NE(page.html.find("2 tube passes | no expansion joint | single tubesheets | impingement "
                           "protection | 2 shells in series, 1 shell in parallel"),
            std::string::npos);
  // Deck line 21 holding 0 leaves "ShlSerNum" out of the file: not stated as 0 shells.
  const ReportPage no_series =
      build_report_page(build_deck({{19, "AES"}, {20, "1"}, {39, "2"}}), "E-102.deck");
  const std::string caption = part_of(no_series.html, "2 tube passes", "</text>");
  EXPECT_EQ(caption,
            "2 tube passes | no expansion joint | single tubesheets | 1 shell in parallel");
}

TEST(ReportDrawing, HasATitleAndADescriptionForScreenReaders) {
  const ReportPage page = build_report_page(example("aes_crude_preheat.deck"), "E-101.deck");
  EXPECT_NE(page.html.find("<title id=\"drawing-title\">E-101.deck: AES exchanger"),
            std::string::npos);
  EXPECT_NE(page.html.find("<desc id=\"drawing-desc\">Side elevation"), std::string::npos);
  EXPECT_NE(page.html.find("Nozzle A: shell-side inlet"), std::string::npos);
  EXPECT_NE(page.html.find("Nozzle C: tube-side inlet"), std::string::npos);
}

TEST(ReportPage, ShowsTheNotesWithTheirDeckLines) {
  std::string deck = example("aes_crude_preheat.deck");
  const std::size_t line_19 = [&] {
    std::size_t at = 0;
    for (int l = 1; l < 19; ++l) at = deck.find('\n', at) + 1;
    return at;
  }();
  deck.replace(line_19, 3, "AQS");  // Q is no shell letter
  const ReportPage page = build_report_page(deck, "E-101.deck");
  ASSERT_TRUE(page.summary.result.ok());
  ASSERT_EQ(page.summary.result.warning_count(), 1u);
  std::vector<Attributes> notes =
      tags_with(part_of(page.html, "id=\"notes\"", "</section>"), "data-line");
  notes.erase(std::remove_if(notes.begin(), notes.end(),
                             [](const Attributes& a) {
                               return !a.count("data-severity") ||
                                      a.at("data-severity") != "warning";
                             }),
              notes.end());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes.front().at("data-line"), "19");
  EXPECT_EQ(notes.front().at("data-kind"), "unrecognised");
  // No shell code, so no shell-side nozzle, though the shell's nozzle sizes are given.
  EXPECT_NE(page.html.find("data-rule=\"shell-sizes-without-shell-nozzles\""), std::string::npos);
  EXPECT_EQ(page.summary.review_flags, 1u);

  // L is no TEMA shell, yet it is read as an E shell: worth a look, with deck line 19.
  deck.replace(line_19, 3, "ALS");
  const ReportPage read_as_e = build_report_page(deck, "E-101.deck");
  const std::string flags = part_of(read_as_e.html, "id=\"review-flags\"", "</section>");
  EXPECT_NE(flags.find("data-rule=\"shell-letter-read-as-another\""), std::string::npos);
  EXPECT_NE(flags.find("data-line=\"19\""), std::string::npos);
  EXPECT_EQ(read_as_e.summary.review_flags, 1u);
  EXPECT_NE(page.html.find("<td class=\"found\">AQS</td>"), std::string::npos);
  EXPECT_NE(page.html.find("shell E, L, F, G, H, J, K or X in column 2"), std::string::npos);
}

TEST(ReportPage, OfAMalformedDeckShowsTheErrorAndNoDrawing) {
  const std::string deck = "U\n" + std::string(146, '\n') + "12a4\n";
  const ReportPage page = build_report_page(deck, "bad.deck");
  EXPECT_EQ(page.summary.result.status, Status::deck_malformed);
  EXPECT_NE(page.html.find("<dt>Deck line</dt><dd>148</dd>"), std::string::npos);
  EXPECT_NE(page.html.find("reserved_148"), std::string::npos);
  EXPECT_NE(page.html.find("<dd class=\"found\">12a4</dd>"), std::string::npos);
  EXPECT_NE(page.html.find("is not a number"), std::string::npos);
  EXPECT_EQ(page.html.find("<svg"), std::string::npos);
  EXPECT_EQ(page.html.find("data-slot"), std::string::npos);
  EXPECT_NE(page.html.find("data-status=\"failed\""), std::string::npos);
}

TEST(ReportPage, OfAMissingDeckSaysSo) {
  const ReportPage page = build_report_page_from_file("no/such/deck.deck");
  EXPECT_EQ(page.summary.result.status, Status::deck_unreadable);
  EXPECT_EQ(page.summary.deck_name, "deck.deck");
  EXPECT_NE(page.html.find("not found"), std::string::npos);
  EXPECT_EQ(page.html.find("<svg"), std::string::npos);
}

// A deck of 2000 lines whose line 2 alone is 16 MB: the page quotes what a deck line can hold.
class HugeDeck : public testing::TempDirTest {
 protected:
  HugeDeck() : TempDirTest("qalt2morv_huge_deck") {}
};

TEST_F(HugeDeck, GivesAPageOfOrdinarySize) {
  std::string deck = example("aes_crude_preheat.deck");
  deck.insert(deck.find('\n') + 1, std::string(16 << 20, 'Z'));
  deck += std::string(2000, '\n');
  const fs::path path = dir_ / "huge.deck";
  testing::write_file(path, deck);
  for (const ReportPage& page :
       {build_report_page_from_file(path.string()), build_report_page(deck, "huge.deck")}) {
    EXPECT_LT(page.html.size(), 1u << 20);
    // The page quotes the deck line as the loader keeps it: 90 columns, and the mark of a
    // line that held more.
    EXPECT_NE(page.html.find("<dd>" + std::string(90, 'Z') + "\u2026</dd>"), std::string::npos);
    EXPECT_EQ(page.html.find(std::string(91, 'Z')), std::string::npos);
  }
}

class DeckFilePage : public testing::TempDirTest {
 protected:
  DeckFilePage() : TempDirTest("qalt2morv_deck_file_page") {}
};

// The page of a deck file is the page of its bytes: the file is read once, and what the page
// keeps of it for quoting still holds every line and column the conversion reads.
TEST_F(DeckFilePage, MatchesTheSameBytesInMemory) {
  const std::string kettle = example("bku_kettle_reboiler.deck");
  std::string long_crlf_lines;  // each line blank to column 300, then CR LF
  for (const char c : kettle) {
    if (c == '\n') long_crlf_lines += std::string(300, ' ') + "\r";
    long_crlf_lines += c;
  }
  std::string long_title = kettle;  // deck line 2 filled to column 90
  const std::size_t line2 = kettle.find('\n') + 1;
  long_title.replace(line2, kettle.find('\n', line2) - line2, std::string(89, 'T') + "X");
  const struct {
    const char* name;
    std::string deck;
  } cases[] = {
      {"an example", kettle},
      {"a title to column 90", long_title},
      {"lines longer than a page quotes, with CR LF", long_crlf_lines},
      {"a malformed number after line 1000, which is not read",
       kettle + std::string(1200, '\n') + "12a4\n"},
      {"a malformed number", "U\n" + std::string(146, '\n') + "12a4\n"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    const fs::path path = dir_ / "case.deck";
    testing::write_file(path, c.deck);
    const ReportPage from_file = build_report_page_from_file(path.string());
    const ReportPage in_memory = build_report_page(c.deck, "case.deck");
    EXPECT_EQ(from_file.summary.result.status, in_memory.summary.result.status) << c.name;
    EXPECT_EQ(from_file.html, in_memory.html) << c.name;
  }
}

TEST_F(DeckFilePage, OfAFolderSaysTheDeckIsUnreadable) {
  const ReportPage page = build_report_page_from_file(dir_.string());
  EXPECT_EQ(page.summary.result.status, Status::deck_unreadable);
  EXPECT_EQ(page.html.find("<svg"), std::string::npos);
}

TEST(ReportRecords, AreGroupedByBlockWithTheDeckLinesBehindThem) {
  const ReportPage page = build_report_page(example("aes_crude_preheat.deck"), "E-101.deck");
  std::vector<std::string> blocks;
  for (const Attributes& t : tags_with(page.html, "data-block"))
    blocks.push_back(t.at("data-block"));
  EXPECT_EQ(blocks, (std::vector<std::string>{"mechanical", "nozzles", "thermal"}));
  // HdFrType comes from deck line 19, shown by number and field, its text on hover.
  // Records of one side are marked in its colour.
  const auto start_tag = [&](const std::string& key) {
    const std::size_t tr = page.html.find("<tr data-key=\"" + key + "\"");
    return tr == std::string::npos ? std::string()
                                   : page.html.substr(tr, page.html.find('>', tr) - tr);
  };
  EXPECT_NE(start_tag("TempInSS").find(" class=\"shell-side\""), std::string::npos);
  EXPECT_NE(start_tag("TempInTS").find(" class=\"tube-side\""), std::string::npos);
  EXPECT_EQ(start_tag("HdFrType").find(" class="), std::string::npos);
  const std::size_t row = page.html.find("<tr data-key=\"HdFrType\"");
  ASSERT_NE(row, std::string::npos);
  const std::string cells = page.html.substr(row, page.html.find("</tr>", row) - row);
  EXPECT_NE(cells.find("data-line=\"19\" title=\"AES\">19 exchanger_type_word</span>"),
            std::string::npos)
      << cells;
}

std::string escape_case_deck() {
  return build_deck({{2, "<script>&\"' \x80\x81\x01\xe9"}, {3, "</td>"}, {19, "AES"}});
}

TEST(ReportEscaping, DeckTextIsEscapedAndBecomesUtf8) {
  const ReportPage page = build_report_page(escape_case_deck(), "a<b&c.deck");
  EXPECT_EQ(page.html.find("<script>"), std::string::npos);
  EXPECT_EQ(page.html.find("</td>\n"), std::string::npos);
  EXPECT_NE(
      page.html.find("&lt;script&gt;&amp;&quot;&#39; \xe2\x82\xac\xef\xbf\xbd\xef\xbf\xbd\xc3\xa9"),
      std::string::npos);
  EXPECT_NE(page.html.find("<h1>a&lt;b&amp;c.deck</h1>"), std::string::npos);
}

// A deck's file name heads its page: UTF-8 (as Linux names files) stays as it is, other bytes
// are read as code page 1252; either way the page shows the same letters.
TEST(ReportEscaping, FileNamesInUtf8OrCodePage1252ShowTheirLetters) {
  struct Case {
    const char* name;
    std::string deck_name;
    std::string heading;
  };
  const Case cases[] = {
      {"utf-8", "W\xc3\xa4rme&Co.deck", "<h1>W\xc3\xa4rme&amp;Co.deck</h1>"},
      {"code page 1252", "W\xe4rme.deck", "<h1>W\xc3\xa4rme.deck</h1>"},
      {"a broken sequence is not utf-8", "W\xc3(.deck", "<h1>W\xc3\x83(.deck</h1>"},
      {"an overlong form is not utf-8", "\xc0\xaf.deck", "<h1>\xc3\x80\xc2\xaf.deck</h1>"},
  };
  for (const auto& c : cases) {
    const ReportPage page = build_report_page(escape_case_deck(), c.deck_name);
    EXPECT_NE(page.html.find(c.heading), std::string::npos) << c.name;
  }
}

struct TextCase {
  std::string name;
  std::string cp1252;
  std::string html;
};

// Failures name the case, not its bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class HtmlText : public ::testing::TestWithParam<TextCase> {};

TEST_P(HtmlText, EscapesAndTranscodes) { EXPECT_EQ(html_text(GetParam().cp1252), GetParam().html); }

INSTANTIATE_TEST_SUITE_P(Bytes, HtmlText,
                         ::testing::Values(TextCase{"Markup", "<a href=\"x\">&'",
                                                    "&lt;a href=&quot;x&quot;&gt;&amp;&#39;"},
                                           TextCase{"EuroSign", "\x80", "\xe2\x82\xac"},
                                           TextCase{"HoleOfTheCodePage", "\x81", "\xef\xbf\xbd"},
                                           TextCase{"ControlCharacter", "a\x01z\x7f",
                                                    "a\xef\xbf\xbdz\xef\xbf\xbd"},
                                           TextCase{"TabAndLineEnds", "a\tb\r\n", "a\tb\r\n"},
                                           TextCase{"Latin1Letter", "\xe9", "\xc3\xa9"},
                                           TextCase{"NulByte", std::string("a\0b", 3),
                                                    "a\xef\xbf\xbd"
                                                    "b"}),
                         testing::CaseName());

TEST(ReportIndex, ListsEveryDeckWithItsStatusAndLink) {
  const ReportPage ok = build_report_page(example("aes_crude_preheat.deck"), "E-101.deck");
  const ReportPage bad = build_report_page("U\n" + std::string(146, '\n') + "12a4\n", "x&y.deck");
  const std::string index =
      build_report_index({{ok.summary, "E-101.html"}, {bad.summary, "sub dir/x&y.html"}});
  const std::vector<Attributes> rows = tags_with(index, "data-status");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("data-status"), "converted");
  EXPECT_EQ(rows[1].at("data-status"), "failed");
  EXPECT_NE(index.find("<td><span class=\"folder\"></span>E-101.deck</td><td>CRUDE PREHEAT "),
            std::string::npos);
  EXPECT_NE(index.find("<td>AES</td><td>US customary</td><td class=\"status-ok\">converted</td>"
                       "<td>0</td><td>0</td><td><a href=\"./E-101.html\">"),
            std::string::npos);
  EXPECT_NE(index.find("<span class=\"folder\">sub dir/</span>x&amp;y.deck"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"./sub%20dir/x%26y.html\">"), std::string::npos);
  EXPECT_NE(index.find("line 148"), std::string::npos);
  EXPECT_NE(index.find("2 decks, 1 failed"), std::string::npos);
  EXPECT_EQ(index.find("no page"), std::string::npos);
  EXPECT_NE(build_report_index({{ok.summary, ""}}).find("<td>no page</td>"), std::string::npos);
}

// A link can only name a page beside the index: whatever the deck's name holds, "./" and the
// name percent-encoded; the name shown is escaped text.
TEST(ReportIndex, LinksNameOnlyAPageBesideTheIndex) {
  const ReportPage ok = build_report_page(example("aes_crude_preheat.deck"), "x.deck");
  struct Case {
    std::string link;
    std::string href;  // "" = no link
  };
  const Case cases[] = {
      {"javascript:alert(1).html", "./javascript%3Aalert%281%29.html"},
      {"https:evil.example.html", "./https%3Aevil.example.html"},
      {"//evil.example/x.html", ""},
      {"a\tb\nc.html", "./a%09b%0Ac.html"},
      {"caf\xe9.html", "./caf%E9.html"},
      {"caf\xc3\xa9.html", "./caf%C3%A9.html"},
      {"sub/E-101.html", "./sub/E-101.html"},
      {"../up.html", ""},
      {"a/./b.html", ""},
      {"\"onmouseover=x.html", "./%22onmouseover%3Dx.html"},
  };
  for (const auto& c : cases) {
    const std::string index = build_report_index({{ok.summary, c.link}});
    if (c.href.empty()) {
      EXPECT_NE(index.find("<td>no page</td>"), std::string::npos) << c.link;
      EXPECT_EQ(index.find("<a href"), std::string::npos) << c.link;
    } else {
      EXPECT_NE(index.find("<a href=\"" + c.href + "\">"), std::string::npos) << c.link;
    }
    EXPECT_EQ(index.find("href=\"javascript"), std::string::npos) << c.link;
    EXPECT_EQ(index.find("href=\"http"), std::string::npos) << c.link;
  }
}

}  // namespace
}  // namespace qalt2morv
