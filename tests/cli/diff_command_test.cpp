// qalt2morv diff: exit statuses as diff(1) has them, the JSON twin of the library's result,
// and folders paired by name with their summary and report.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_run.hpp"
#include "qalt2morv/convert.hpp"
#include "qalt2morv/diff.hpp"
#include "support/test_files.hpp"

namespace fs = std::filesystem;

namespace qalt2morv::cli {
namespace {

using testing::read_file;
using testing::write_file;

// Rebuilds the deck with 1-based line `line` replaced by `text` and every line ended by "\n", even
// a last line that had none. A final "\n" starts no extra empty line, because the loop stops once
// `start` reaches the size. For example, ("x\ny", 2, "z") gives "x\nz\n". A `line` past the end
// changes nothing but the final line end.
std::string with_line(const std::string& deck, int line, const std::string& text) {
  std::string out;
  std::size_t start = 0;
  for (int k = 1; start < deck.size(); ++k) {
    const std::size_t feed = deck.find('\n', start);
    const std::size_t end = feed == std::string::npos ? deck.size() : feed;
    out += (k == line ? text : deck.substr(start, end - start)) + '\n';
    start = end + 1;
  }
  return out;
}

// Converts the deck to keyword text with "\n" line ends, the ends the command line writes.
// EXPECT_TRUE is used because ASSERT_ macros need a void function. On failure the test is marked
// failed and whatever `text` holds is still returned.
std::string keywords_of(const std::string& deck) {
  std::string text;
  ConvertOptions lf;
  lf.line_ending = LineEnding::lf;
  EXPECT_TRUE(convert_text(deck, text, lf).ok());
  return text;
}

// The fixture's decks and keyword file live in the temporary folder named here. The base SetUp
// runs before anything is written into dir_.
class DiffCommand : public testing::TempDirTest {
 protected:
  DiffCommand() : TempDirTest("qalt2morv_diff") {}
  void SetUp() override {
    TempDirTest::SetUp();
    deck_ = read_file(kExample);
    revision_ = with_line(with_line(deck_, 231, "250.0"), 55, "11.938");
    write_file(dir_ / "a.deck", deck_);
    write_file(dir_ / "b.deck", revision_);
    // Keyword text converted from the unchanged deck, so comparing it with a.deck finds no
    // difference.
    write_file(dir_ / "a.kw", keywords_of(deck_));
    write_file(dir_ / "bad.deck", with_line(deck_, 55, "1.2.3"));
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  std::string deck_, revision_;
};

// Statuses follow diff(1): 0 when nothing differs, 1 when records differ, 2 for unreadable input
// or bad usage. A deck and its own keyword file compare equal. HTML output still exits 1 when
// records differ.
TEST_F(DiffCommand, ExitStatuses) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string in_out, in_err;
  };
  const Case cases[] = {
      {{"diff", path("a.deck"), path("a.deck")}, 0, "No record differs.", ""},
      {{"diff", path("a.deck"), path("a.kw")}, 0, "B: " + path("a.kw") + " (keyword file)", ""},
      {{"diff", path("a.deck"), path("b.deck")}, 1, "line 231 (shell_design_pressure)", ""},
      {{"diff", path("a.kw"), path("b.deck")}, 1, "DesPressSS", ""},
      {{"diff", path("a.deck"), path("bad.deck")}, 2, "", "B: " + path("bad.deck") + ": "},
      {{"diff", path("a.deck"), path("missing.deck")}, 2, "", "missing.deck cannot be opened"},
      {{"diff", path("a.deck"), dir_.string()}, 2, "", "not a file with a folder"},
      {{"diff", path("a.deck"), path("b.deck"), "--tolerance", "-1"}, 2, "", "--tolerance"},
      {{"diff", path("a.deck"), path("b.deck"), "--report", "r.csv"}, 2, "", "for two folders"},
      {{"diff", path("a.deck")}, 2, "", "try 'qalt2morv --help'"},
      {{"diff", path("a.deck"), path("b.deck"), "--format", "html"}, 1, "<!DOCTYPE html>", ""},
      {{"diff", dir_.string(), dir_.string(), "--format", "json"}, 2, "", "compared as text"},
  };
  for (const Case& c : cases) {
    const CliRun r = run_cli(c.args);
    // The last argument identifies the case in a failure message.
    EXPECT_EQ(r.code, c.code) << c.args.back() << "\n" << r.err;
    // An empty in_out always matches, since find("") returns 0, so cases with no expected output
    // pass this check whatever stdout holds.
    EXPECT_NE(r.out.find(c.in_out), std::string::npos) << r.out;
    // An empty in_err is stricter: standard error must then be empty.
    if (c.in_err.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_NE(r.err.find(c.in_err), std::string::npos) << r.err;
    }
  }
}

// With -o, standard output stays empty and the whole JSON document lands in the named file. The
// two edited deck lines make 4 differing records.
TEST_F(DiffCommand, OutputGoesWholeToTheFileNamed) {
  const CliRun r =
      run_cli({"diff", path("a.deck"), path("b.deck"), "-o", path("d.json"), "--format", "json"});
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(nlohmann::json::parse(read_file(dir_ / "d.json"))["records_differing"], 4);
}

// E-1.deck and E-1.kw in A share the stem E-1, so the pair cannot be formed. It is listed as
// trouble on A's side, the reason goes to standard error, and the run exits 2.
TEST_F(DiffCommand, TwoFilesOfOneNameInAFolderAreTrouble) {
  const fs::path a = dir_ / "A", b = dir_ / "B";
  fs::create_directories(a);
  fs::create_directories(b);
  write_file(a / "E-1.deck", deck_);
  write_file(a / "E-1.kw", keywords_of(deck_));
  write_file(b / "E-1.deck", deck_);
  const CliRun r = run_cli({"diff", a.string(), b.string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("trouble    E-1: A: "), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("have the same name without extension"), std::string::npos) << r.err;
}

// A failing deck on the A side is named with its "A: " side, its path and the failing line.
TEST_F(DiffCommand, FailingDeckIsNamedWithItsLine) {
  const CliRun r = run_cli({"diff", path("bad.deck"), path("a.deck")});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("A: " + path("bad.deck") + ": line 55"), std::string::npos) << r.err;
}

// The JSON must match diff_texts on the same two texts, change by change. nlohmann::json objects
// iterate their keys sorted, so the expected key list is in alphabetical order.
TEST_F(DiffCommand, JsonIsTheLibrarysResultWithStableKeys) {
  const CliRun r = run_cli({"diff", path("a.deck"), path("b.deck"), "--format", "json"});
  ASSERT_EQ(r.code, 1) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  const Diff d = diff_texts({deck_}, {revision_});
  ASSERT_EQ(j["changes"].size(), d.changes.size());
  EXPECT_EQ(j["records_differing"], d.records_differing());
  EXPECT_EQ(j["a"]["kind"], "deck");
  for (std::size_t i = 0; i < d.changes.size(); ++i) {
    const auto& c = j["changes"][i];
    std::vector<std::string> keys;
    for (const auto& item : c.items()) keys.push_back(item.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"a", "b", "key", "kind", "lines", "occurrence", "slot"}));
    EXPECT_EQ(c["key"], d.changes[i].key);
    EXPECT_EQ(c["occurrence"], d.changes[i].occurrence);
    // A null slot stands for an empty slot, and a null a for a change with no A value. b is
    // compared only when it has a value.
    EXPECT_EQ(c["slot"].is_null(), d.changes[i].slot.empty());
    EXPECT_EQ(c["a"].is_null(), !d.changes[i].a.has_value());
    if (d.changes[i].b) {
      EXPECT_EQ(c["b"], *d.changes[i].b);
    }
    EXPECT_EQ(c["lines"].get<std::vector<int>>(), d.changes[i].lines);
  }
  ASSERT_EQ(j["deck_lines"].size(), 2u);
  EXPECT_EQ(j["deck_lines"][1]["line"], 231);
  EXPECT_EQ(j["deck_lines"][1]["field"], "shell_design_pressure");
  EXPECT_EQ(j["deck_lines"][1]["b"], "250.0");
}

// The keyword file's DesPressSS becomes 200.0001 instead of 200.000000. The gap is 1e-4, which is
// 5e-7 of 200. It differs with no tolerance and compares equal under 1e-6.
TEST_F(DiffCommand, ToleranceCoversOtherDigits) {
  std::string kw = keywords_of(deck_);
  const std::size_t at = kw.find("DesPressSS,200.000000,0");
  ASSERT_NE(at, std::string::npos);
  // 23 is the length of "DesPressSS,200.000000,0", so exactly that record is replaced.
  kw.replace(at, 23, "DesPressSS,200.0001,0");
  write_file(dir_ / "other.kw", kw);
  EXPECT_EQ(run_cli({"diff", path("a.deck"), path("other.kw")}).code, 1);
  EXPECT_EQ(run_cli({"diff", path("a.deck"), path("other.kw"), "--tolerance", "1e-6"}).code, 0);
}

// Folders pair files by name without extension. E-1 (deck against keyword file) is the same, E-2
// differs, E-3 and E-4 have one side only, bad is trouble, and sub/E-5 is paired only with -r.
TEST_F(DiffCommand, FoldersPairByNameWithoutExtension) {
  const fs::path a = dir_ / "A", b = dir_ / "B";
  fs::create_directories(a / "sub");
  fs::create_directories(b / "sub");
  write_file(a / "E-1.deck", deck_);
  write_file(b / "E-1.kw", keywords_of(deck_));
  write_file(a / "E-2.deck", deck_);
  write_file(b / "E-2.deck", revision_);
  write_file(a / "E-3.deck", deck_);
  write_file(b / "E-4.deck", deck_);
  write_file(a / "bad.deck", deck_);
  write_file(b / "bad.deck", with_line(deck_, 55, "1.2.3"));
  write_file(a / "sub" / "E-5.deck", deck_);
  write_file(b / "sub" / "E-5.deck", revision_);
  // The "5 pairs" total below shows this temporary-named file is not counted as a pair.
  write_file(b / ".qalt2morv-tmp-1-x", "half");

  const CliRun flat = run_cli({"diff", a.string(), b.string(), "--report", path("r.csv")});
  // One trouble pair is enough to make the folder run exit 2.
  EXPECT_EQ(flat.code, 2) << flat.err;
  EXPECT_NE(flat.out.find("same       E-1\n"), std::string::npos) << flat.out;
  EXPECT_NE(flat.out.find("differs    E-2: "), std::string::npos) << flat.out;
  EXPECT_NE(flat.out.find("only in A  E-3\n"), std::string::npos) << flat.out;
  EXPECT_NE(flat.out.find("only in B  E-4\n"), std::string::npos) << flat.out;
  EXPECT_NE(flat.out.find("trouble    bad: B: "), std::string::npos) << flat.out;
  EXPECT_EQ(flat.out.find("E-5"), std::string::npos) << "sub-folders need -r";
  EXPECT_NE(flat.out.find("5 pairs: 1 same, 1 differ, 1 only in A, 1 only in B, 1 trouble"),
            std::string::npos)
      << flat.out;
  EXPECT_NE(flat.err.find("bad.deck: line 55"), std::string::npos) << flat.err;
  const std::string csv = read_file(dir_ / "r.csv");
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "pair,a,b,status,records,message");
  // A pair with one side only has an empty b column and 0 records.
  EXPECT_NE(csv.find("\nE-3," + (a / "E-3.deck").string() + ",,only in A,0,\n"), std::string::npos)
      << csv;

  // With -r, sub/E-5 is paired under its relative name. The JSON-lines report then has one row per
  // pair, 5 + 1 = 6.
  const CliRun deep = run_cli({"diff", "-r", a.string(), b.string(), "--report", path("r.jsonl")});
  EXPECT_NE(deep.out.find("differs    sub/E-5: "), std::string::npos) << deep.out;
  const std::string jsonl = read_file(dir_ / "r.jsonl");
  std::size_t rows = 0;
  for (std::size_t start = 0, end; (end = jsonl.find('\n', start)) != std::string::npos;
       start = end + 1, ++rows) {
    const auto row = nlohmann::json::parse(jsonl.substr(start, end - start));
    EXPECT_TRUE(row.contains("pair") && row.contains("status") && row.contains("records"));
  }
  EXPECT_EQ(rows, 6u);

  // With bad.deck repaired, E-3 and E-4 gone and E-2 back to the example, every flat pair is the
  // same. sub is not scanned without -r, so the run exits 0.
  write_file(b / "bad.deck", deck_);
  fs::remove(a / "E-3.deck");
  fs::remove(b / "E-4.deck");
  fs::remove(b / "E-2.deck");
  write_file(b / "E-2.deck", deck_);
  EXPECT_EQ(run_cli({"diff", a.string(), b.string()}).code, 0);
}

}  // namespace
}  // namespace qalt2morv::cli
