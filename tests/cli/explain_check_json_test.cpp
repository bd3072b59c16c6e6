// explain, check and convert --format json through run(args, out, err): exit codes, the JSON
// documents' keys and values, and that check and explain write nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.hpp"
#include "cli_app.hpp"
#include "qalt2morv/convert.hpp"
#include "qalt2morv/explain.hpp"
#include "qalt2morv/keyword_reader.hpp"
#include "support/test_files.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace qalt2morv::cli {
namespace {

using testing::read_file;

// The example deck with deck line `line` replaced.
std::string example_with(int line, const std::string& text) {
  // Every line ends with "\n" after rebuilding. A `line` past the end changes nothing but that.
  std::istringstream in(read_file(kExample));
  std::string deck, l;
  for (int k = 1; std::getline(in, l); ++k) deck += (k == line ? text : l) + "\n";
  return deck;
}

class CliJson : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           (std::string("qalt2morv_cli_json_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    good_ = (dir_ / "good.deck").string();
    noted_ = (dir_ / "noted.deck").string();
    malformed_ = (dir_ / "malformed.deck").string();
    std::ofstream(good_, std::ios::binary) << read_file(kExample);
    std::ofstream(noted_, std::ios::binary) << example_with(17, "plain");
    std::ofstream(malformed_, std::ios::binary) << example_with(41, "N/A");
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Counts the direct entries of dir_. Tests compare the count before and after a command to show
  // that nothing was written.
  std::size_t files_in_dir() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }
  fs::path dir_;
  std::string good_, noted_, malformed_;
};

// The JSON must match explain_file with "\n" line ends, record by record.
TEST_F(CliJson, ExplainJsonIsTheExplanation) {
  const CliRun r = run_cli({"explain", good_, "--format", "json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const json doc = json::parse(r.out);
  EXPECT_EQ(doc["deck"], good_);
  EXPECT_EQ(doc["status"], 0);
  // The command line writes "\n" line ends on every platform.
  ConvertOptions lf;
  lf.line_ending = LineEnding::lf;
  const Explanation e = explain_file(good_, lf);
  ASSERT_EQ(doc["records"].size(), e.records.size());
  for (std::size_t i = 0; i < e.records.size(); ++i) {
    const json& rec = doc["records"][i];
    EXPECT_EQ(rec["key"], e.records[i].key);
    EXPECT_EQ(rec["occurrence"], e.records[i].occurrence);
    EXPECT_EQ(rec["lines"].get<std::vector<int>>(), e.records[i].lines);
    // A record's JSON text lacks the final line end that Explanation text carries.
    EXPECT_EQ(rec["text"].get<std::string>() + "\n", e.records[i].text)
        << "the text without its last line end";
  }
  ASSERT_EQ(doc["absent"].size(), e.absent.size());
  EXPECT_EQ(doc["failing_lines"].get<std::vector<int>>(), e.failing_lines);
  EXPECT_EQ(doc["records"][0]["text"], "QALTUoM,1.000000,0");
}

TEST_F(CliJson, ExplainSelectsByKeyAndByLine) {
  const json by_key = json::parse(run_cli({"explain", good_, "TempInSS", "--format", "json"}).out);
  ASSERT_EQ(by_key["records"].size(), 1u);
  EXPECT_EQ(by_key["records"][0]["key"], "TempInSS");
  const json by_line =
      json::parse(run_cli({"explain", good_, "--line", "150", "--format", "json"}).out);
  ASSERT_FALSE(by_line["records"].empty());
  for (const json& rec : by_line["records"]) {
    const auto lines = rec["lines"].get<std::vector<int>>();
    EXPECT_NE(std::find(lines.begin(), lines.end(), 150), lines.end()) << rec["key"];
  }
  // The text format shows the record's value, then each deck line with its field name and what the
  // deck has there.
  const CliRun text = run_cli({"explain", good_, "TempInSS"});
  EXPECT_EQ(text.code, kExitOk);
  EXPECT_NE(text.out.find("TempInSS = 450.000000\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("  line 150 (shell_inlet_temperature): 450.0\n"), std::string::npos)
      << text.out;
}

// A line of any length is quoted with the 90 columns the conversion reads and the mark, from a
// file and from standard input alike.
TEST_F(CliJson, ExplainQuotesAtMost90ColumnsOfALine) {
  // "450.0" plus 85 blanks fills exactly 90 columns, and 1 << 20 'Z' characters follow. The quote
  // keeps the 90 columns without their trailing blanks, adds the mark U+2026, and shows no 'Z'.
  const std::string deck =
      example_with(150, "450.0" + std::string(85, ' ') + std::string(1 << 20, 'Z'));
  const fs::path path = dir_ / "long.deck";
  std::ofstream(path, std::ios::binary) << deck;
  for (const CliRun& r : {run_cli({"explain", path.string(), "TempInSS"}),
                          run_cli({"explain", "-", "TempInSS"}, deck)}) {
    EXPECT_EQ(r.code, kExitOk) << r.err;
    EXPECT_NE(r.out.find("  line 150 (shell_inlet_temperature): 450.0\u2026\n"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find('Z'), std::string::npos);
  }
}

TEST_F(CliJson, ExplainOfAKeyTheDeckDoesNotWriteNamesTheLinesThatWouldBringItIn) {
  // Line 171 emptied: the shell side, hot here, has no fouling resistance to write.
  const std::string deck = (dir_ / "no171.deck").string();
  std::ofstream(deck, std::ios::binary) << example_with(171, "");
  // The text output names the absent key and lists the deck lines, here 171, whose change would
  // make it written.
  const CliRun text = run_cli({"explain", deck, "FoulResHS"});
  EXPECT_EQ(text.code, kExitOk);
  EXPECT_NE(text.out.find("FoulResHS is not written for this deck; a change of one of these "
                          "lines writes it:\nabsent: FoulResHS\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("  line 171 (shell_fouling_resistance)"), std::string::npos) << text.out;
}

TEST_F(CliJson, BadDecksGiveAStatusAndWriteNothing) {
  struct Case {
    std::string deck;
    int status;
    int line;
  };
  const Case cases[] = {
      {(dir_ / "missing.deck").string(), 1500, 0},
      {dir_.string(), 1500, 0},
      {malformed_, 1501, 41},
  };
  for (const Case& c : cases) {
    const std::size_t before = files_in_dir();
    const CliRun r = run_cli({"explain", c.deck, "--format", "json"});
    EXPECT_EQ(r.code, kExitConversionFailed) << c.deck;
    const json doc = json::parse(r.out);
    EXPECT_EQ(doc["status"], c.status) << c.deck;
    EXPECT_EQ(doc["line"], c.line) << c.deck;
    EXPECT_FALSE(doc["message"].get<std::string>().empty());
    EXPECT_TRUE(doc["records"].empty() && doc["absent"].empty() && doc["failing_lines"].empty());
    EXPECT_EQ(run_cli({"check", c.deck}).code, kExitConversionFailed) << c.deck;
    EXPECT_EQ(files_in_dir(), before) << c.deck;
  }
  // A missing deck or an unknown format is a usage error, not a conversion failure.
  EXPECT_EQ(run_cli({"explain"}).code, kExitUsage);
  EXPECT_EQ(run_cli({"explain", good_, "--format", "xml"}).code, kExitUsage);
  EXPECT_EQ(run_cli({"check"}).code, kExitUsage);
}

// A warning fails check only with --strict, and one failing deck fails the whole run. JSON lines
// come one per deck in the order the decks were given, even with -j 2.
TEST_F(CliJson, CheckExitStatusesAndJsonLines) {
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  const Case cases[] = {
      {{"check", good_}, kExitOk},
      {{"check", noted_}, kExitOk},
      {{"check", noted_, "--strict"}, kExitConversionFailed},
      {{"check", good_, "--strict"}, kExitOk},
      {{"check", good_, malformed_}, kExitConversionFailed},
  };
  for (const Case& c : cases)
    EXPECT_EQ(run_cli(c.args).code, c.code) << c.args[1] << " " << c.args.back();

  const std::size_t before = files_in_dir();
  const CliRun r = run_cli({"check", good_, noted_, malformed_, "--format", "json", "-j", "2"});
  EXPECT_EQ(r.code, kExitConversionFailed);
  EXPECT_EQ(files_in_dir(), before) << "check writes no keyword file";
  std::istringstream lines(r.out);
  std::vector<json> docs;
  for (std::string l; std::getline(lines, l);) docs.push_back(json::parse(l));
  ASSERT_EQ(docs.size(), 3u);
  EXPECT_EQ(docs[0]["deck"], good_);
  EXPECT_EQ(docs[0]["status"], 0);
  // Keeps only the notes of severity "warning". The example's default notes are "info", so good
  // has none and noted has exactly one.
  const auto warnings = [](const json& doc) {
    std::vector<json> found;
    for (const json& n : doc["notes"]) {
      if (n["severity"] == "warning") found.push_back(n);
    }
    return found;
  };
  EXPECT_TRUE(warnings(docs[0]).empty());
  ASSERT_FALSE(docs[0]["notes"].empty()) << "the example's defaults are information notes";
  EXPECT_EQ(docs[0]["notes"][0]["severity"], "info");
  EXPECT_EQ(docs[0]["notes"][0]["kind"], "default");
  ASSERT_EQ(warnings(docs[1]).size(), 1u);
  const json note = warnings(docs[1]).front();
  EXPECT_EQ(note["kind"], "unrecognised");
  EXPECT_EQ(note["line"], 17);
  EXPECT_EQ(note["field"], "tube_type_word");
  EXPECT_EQ(note["found"], "plain");
  EXPECT_NE(note["message"].get<std::string>().find("not recognised"), std::string::npos);
  EXPECT_EQ(docs[2]["status"], 1501);
  EXPECT_EQ(docs[2]["line"], 41);

  // dir_ holds the three decks good, noted and malformed. noted converts but counts as the one
  // with warnings, and malformed is the failure.
  const CliRun folder = run_cli({"check", dir_.string()});
  EXPECT_NE(folder.out.find("checked 3 decks: 2 converted, 1 failed, 1 with warnings\n"),
            std::string::npos)
      << folder.out;
  EXPECT_NE(folder.out.find("  line 17: 1 warning\n"), std::string::npos) << folder.out;
}

// Top-level and note keys come out sorted. Each record must match the keyword text read back from
// an LF conversion.
TEST_F(CliJson, ConvertJsonHoldsTheKeywordFileRecordByRecord) {
  const CliRun r = run_cli({"convert", good_, "--format", "json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  const json doc = json::parse(r.out);
  std::vector<std::string> keys;
  for (const auto& item : doc.items()) keys.push_back(item.key());
  // json keeps its keys sorted.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"deck", "line", "message", "notes", "records", "status"}));
  EXPECT_EQ(doc["status"], 0);
  ASSERT_FALSE(doc["notes"].empty());
  std::vector<std::string> note_keys;
  for (const auto& item : doc["notes"][0].items()) note_keys.push_back(item.key());
  EXPECT_EQ(note_keys,
            (std::vector<std::string>{"field", "found", "kind", "line", "message", "severity"}));
  std::string text;
  ConvertOptions lf;
  lf.line_ending = LineEnding::lf;
  ASSERT_TRUE(convert_file_to_text(good_, text, lf).ok());
  const std::vector<Record> records = read_keyword_text(text);
  ASSERT_EQ(doc["records"].size(), records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const json& j = doc["records"][i];
    const Record& rec = records[i];
    EXPECT_EQ(j["key"], rec.key);
    EXPECT_EQ(j["occurrence"], rec.occurrence);
    if (rec.kind == RecordKind::number) {
      EXPECT_EQ(j["kind"], "number");
      // Numbers are compared as doubles, so formatting such as trailing zeros does not matter.
      EXPECT_EQ(j["value"].get<double>(), std::stod(rec.value)) << rec.key;
    } else if (rec.kind == RecordKind::text) {
      EXPECT_EQ(j["kind"], "text");
      EXPECT_EQ(j["value"], rec.value) << "texts keep their trailing blanks";
    } else {
      EXPECT_EQ(j["kind"], "list");
      ASSERT_EQ(j["values"].size(), rec.values.size()) << rec.key;
      for (std::size_t k = 0; k < rec.values.size(); ++k) {
        // An empty entry in a list record is written as JSON null.
        if (rec.values[k].empty()) {
          EXPECT_TRUE(j["values"][k].is_null()) << rec.key;
        } else {
          EXPECT_EQ(j["values"][k].get<double>(), std::stod(rec.values[k])) << rec.key;
        }
      }
    }
  }

  // With --out-dir, each deck gets a .json named after it, and good.json equals what standard
  // output held.
  const fs::path out_dir = dir_ / "out";
  EXPECT_EQ(
      run_cli({"convert", good_, noted_, "--out-dir", out_dir.string(), "--format", "json"}).code,
      kExitOk);
  EXPECT_EQ(json::parse(read_file(out_dir / "good.json")), doc);
  EXPECT_TRUE(fs::exists(out_dir / "noted.json"));
  EXPECT_EQ(run_cli({"convert", malformed_, "--format", "json"}).code, kExitConversionFailed);
}

// --strict fails exactly the decks with warnings and then writes no keyword file, whether through
// -o or --out-dir. The error names the line, field and word.
TEST_F(CliJson, StrictFailsExactlyTheDecksWithWarnings) {
  const fs::path kw = dir_ / "out.kw";
  const fs::path out_dir = dir_ / "out";
  struct Case {
    std::vector<std::string> args;
    int code;
    bool keyword_file;  // kw (or out/noted.kw) written
  };
  const Case cases[] = {
      {{"convert", noted_, "-o", kw.string()}, kExitOk, true},
      {{"convert", noted_, "-o", kw.string(), "--strict"}, kExitConversionFailed, false},
      {{"convert", good_, "-o", kw.string(), "--strict"}, kExitOk, true},
      {{"convert", noted_, "--out-dir", out_dir.string(), "--strict", "-q"},
       kExitConversionFailed,
       false},
  };
  for (const Case& c : cases) {
    // Outputs are cleared before each case, so `written` reflects only that run.
    fs::remove_all(out_dir);
    fs::remove(kw);
    const CliRun r = run_cli(c.args);
    EXPECT_EQ(r.code, c.code) << c.args.back() << r.err;
    const bool written = fs::exists(kw) || fs::exists(out_dir / "noted.kw");
    EXPECT_EQ(written, c.keyword_file) << c.args.back();
    if (c.code != kExitOk) {
      EXPECT_NE(r.err.find("line 17 (tube_type_word): \"plain\" not recognised"), std::string::npos)
          << r.err;
    }
  }

  // The batch summary goes to standard error and counts the warned deck among the converted ones.
  const CliRun batch = run_cli({"convert", good_, noted_, "--out-dir", out_dir.string()});
  EXPECT_EQ(batch.code, kExitOk);
  EXPECT_NE(batch.err.find("converted 2, 1 with warnings, failed 0 (2 decks in"), std::string::npos)
      << batch.err;
  const CliRun one = run_cli({"convert", good_, "--out-dir", out_dir.string()});
  // With one deck the summary says "1 deck", and the warnings clause is left out when no deck
  // warned.
  EXPECT_NE(one.err.find("converted 1, failed 0 (1 deck in"), std::string::npos) << one.err;
  // Quiet, the batch looks no further than a deck's first warning; a failure still brings
  // the summary, which counts the warned deck.
  const CliRun quiet =
      run_cli({"convert", good_, noted_, malformed_, "--out-dir", out_dir.string(), "-q"});
  EXPECT_EQ(quiet.code, kExitConversionFailed);
  EXPECT_NE(quiet.err.find("converted 2, 1 with warnings, failed 1 (3 decks in"), std::string::npos)
      << quiet.err;
}

// Without -r only top.deck at the top is found. With -r the three decks are found, including the
// upper-case .DECK. notes.txt is never taken. --glob e1* keeps only e101.deck.
TEST_F(CliJson, CheckTakesDecksAsConvertDoes) {
  // An archive of plant folders with stray files beside the decks.
  const fs::path archive = dir_ / "archive";
  fs::create_directories(archive / "plant-a");
  fs::create_directories(archive / "plant-b");
  fs::copy_file(good_, archive / "plant-a" / "e101.deck");
  fs::copy_file(noted_, archive / "plant-b" / "e201.DECK");
  testing::write_file(archive / "plant-a" / "notes.txt", "not a deck");
  testing::write_file(archive / "top.deck", read_file(good_));
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string summary;  // "" : none expected on standard output
  };
  const std::string a = archive.string();
  const Case cases[] = {
      {{"check", a}, kExitOk, "checked 1 deck: 1 converted, 0 failed, 0 with warnings"},
      {{"check", a, "-r"}, kExitOk, "checked 3 decks: 3 converted, 0 failed, 1 with warnings"},
      {{"check", a, "-r", "--strict"},
       kExitConversionFailed,
       "checked 3 decks: 2 converted, 1 failed, 1 with warnings"},
      {{"check", a, "-r", "--glob", "e1*"},
       kExitOk,
       "checked 1 deck: 1 converted, 0 failed, 0 with warnings"},
      {{"check", (archive / "plant-b").string(), "--glob", "*.csv"}, kExitConversionFailed, ""},
      {{"check", a, "-r", "-j", "2"}, kExitOk, "checked 3 decks"},
  };
  for (const Case& c : cases) {
    const CliRun r = run_cli(c.args);
    EXPECT_EQ(r.code, c.code) << c.args.back() << r.err;
    if (c.summary.empty()) {
      EXPECT_EQ(r.out.find("checked"), std::string::npos) << r.out;
      EXPECT_FALSE(r.err.empty());
    } else {
      EXPECT_NE(r.out.find(c.summary), std::string::npos) << c.args.back() << ": " << r.out;
    }
    EXPECT_EQ(r.out.find("notes.txt"), std::string::npos) << r.out;
  }
}

// A key the converter never writes is a usage error, with the nearest known key suggested even for
// a different case. Usage errors leave standard output empty.
TEST_F(CliJson, ExplainOfAKeyTheConverterNeverWritesIsAUsageError) {
  struct Case {
    std::string key;
    int code;
    std::string out;  // a part of standard output
    std::string err;  // a part of standard error
  };
  const Case cases[] = {
      {"DesPresSS", kExitUsage, "", "writes no record \"DesPresSS\"; nearest: DesPressSS"},
      {"despressss", kExitUsage, "", "nearest: DesPressSS"},
      {"DesPressSS", kExitOk, "DesPressSS = ", ""},
      // The example is no air-cooled exchanger: a known key it lacks, and what --missing shows.
      {"TubeRowDeep", kExitOk,
       "TubeRowDeep is not written for this deck; a change of one of these lines writes it:\n"
       "absent: TubeRowDeep\n  line 485 (tube_rows)",
       ""},
  };
  for (const Case& c : cases) {
    const CliRun r = run_cli({"explain", good_, c.key});
    EXPECT_EQ(r.code, c.code) << c.key << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << c.key << ": " << r.out;
    // Cases with an empty err match any standard error, since find("") returns 0.
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.key << ": " << r.err;
    if (c.code == kExitUsage) {
      EXPECT_EQ(r.out, "") << c.key;
    }
  }
}

// Both the misspelt option and the report's missing folder are caught before any deck is
// converted. The unchanged count shows that not even the out folder was created.
TEST_F(CliJson, OutputPathsAreCheckedBeforeTheFirstDeck) {
  const fs::path out = dir_ / "out";
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;
  };
  const Case cases[] = {
      {{"convert", good_, "--outdir", out.string()}, kExitUsage, "did you mean --out-dir?"},
      {{"convert", good_, "--out-dir", out.string(), "--report", (dir_ / "no" / "r.csv").string()},
       kExitConversionFailed,
       "the report's folder"},
  };
  for (const Case& c : cases) {
    const std::size_t before = files_in_dir();
    const CliRun r = run_cli(c.args);
    EXPECT_EQ(r.code, c.code) << c.args.back();
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(files_in_dir(), before) << "nothing written: " << c.args.back();
  }
}

TEST_F(CliJson, LinesSayWhichLinesHaveADefaultAndFromWhat) {
  const CliRun r = run_cli({"lines", "1", "32", "40", "231", "234", "--format", "json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  std::map<int, std::string> defaults;
  const json doc = json::parse(r.out);
  for (const json& row : doc["lines"]) defaults[row["line"].get<int>()] = row.value("default", "");
  EXPECT_NE(defaults[1].find("line 278"), std::string::npos);
  EXPECT_NE(defaults[32].find("line 54"), std::string::npos);
  EXPECT_EQ(defaults[40], "") << "tube_od has no default";
  EXPECT_NE(defaults[231].find("shell_inlet_pressure (line 133)"), std::string::npos);
  EXPECT_NE(defaults[234].find("lines 152, 153"), std::string::npos);
}

}  // namespace
}  // namespace qalt2morv::cli
