// convert --format json under --strict, as keyword mode is: a deck with a warning fails with
// exit 1 and gets no file; on standard output its JSON says why (status, message, notes).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.hpp"
#include "support/test_files.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace qalt2morv::cli {
namespace {

using testing::read_file;
using testing::write_file;

// The warning the replaced line gives; the failing cases look for it in standard error, in the
// JSON message and in the report's message.
const std::string kWarning = "line 17 (tube_type_word): \"plain\" not recognised";

// The example with deck line 17 replaced by a word the conversion does not know.
std::string noted_example() {
  // Lines are counted from 1, so the seventeenth line of the example is the one replaced, and
  // every line, the last included, ends in a newline.
  std::istringstream in(read_file(kExample));
  std::string deck, l;
  for (int k = 1; std::getline(in, l); ++k) deck += (k == 17 ? "plain" : l) + "\n";
  return deck;
}

class StrictJson : public testing::TempDirTest {
 protected:
  StrictJson() : TempDirTest("qalt2morv_strict_json") {}
  // The base SetUp runs first, as both decks are written under dir_.
  void SetUp() override {
    TempDirTest::SetUp();
    good_ = (dir_ / "good.deck").string();
    noted_ = (dir_ / "noted.deck").string();
    write_file(good_, read_file(kExample));
    write_file(noted_, noted_example());
  }
  std::string good_, noted_;
};

TEST_F(StrictJson, ADeckWithAWarningFailsAndItsJsonSaysWhy) {
  // The same bytes as noted.deck, given on standard input to the case that reads the deck from
  // "-".
  const std::string deck_bytes = noted_example();
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string stdin_bytes;
    int code;
    bool records;  // standard output is a JSON document with records
  };
  const Case cases[] = {
      {"not strict", {"convert", noted_, "--format", "json"}, "", kExitOk, true},
      {"strict",
       {"convert", noted_, "--format", "json", "--strict"},
       "",
       kExitConversionFailed,
       false},
      {"strict, from standard input",
       {"convert", "-", "--format", "json", "--strict"},
       deck_bytes,
       kExitConversionFailed,
       false},
      {"strict, a deck without warnings",
       {"convert", good_, "--format", "json", "--strict"},
       "",
       kExitOk,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun r = run_cli(c.args, c.stdin_bytes);
    EXPECT_EQ(r.code, c.code) << r.err;
    // Standard output is parsed in every case, the failing ones too; its status field is 0 even
    // when the exit code says the conversion failed.
    const json doc = json::parse(r.out);
    EXPECT_EQ(doc["status"], 0);
    EXPECT_EQ(doc["records"].empty(), !c.records);
    // A deck that converts has an empty message; the remaining checks hold only for failures.
    if (c.code == kExitOk) {
      EXPECT_EQ(doc["message"], "");
      continue;
    }
    EXPECT_NE(
        doc["message"].get<std::string>().find("not converted, the deck has warnings: " + kWarning),
        std::string::npos)
        << doc["message"];
    // The line number matches the one noted_example replaced.
    EXPECT_EQ(doc["line"], 17);
    EXPECT_FALSE(doc["notes"].empty());
    EXPECT_NE(r.err.find(kWarning), std::string::npos) << r.err;
  }
}

TEST_F(StrictJson, NoJsonFileForADeckWithAWarning) {
  const fs::path one = dir_ / "one.json";
  const fs::path out_dir = dir_ / "out";
  const fs::path report = dir_ / "report.jsonl";
  write_file(one, "an old JSON file");
  // one.json already holds old bytes, so the check below shows a strict failure removes it rather
  // than leaving it.
  CliRun r = run_cli({"convert", noted_, "-o", one.string(), "--format", "json", "--strict"});
  EXPECT_EQ(r.code, kExitConversionFailed);
  EXPECT_FALSE(fs::exists(one)) << "the old file is gone, none took its place";
  EXPECT_NE(r.err.find(kWarning), std::string::npos) << r.err;

  // The report gets one JSON line per deck, in the order the decks are named: good first, then
  // noted.
  r = run_cli({"convert", good_, noted_, "--out-dir", out_dir.string(), "--format", "json",
               "--strict", "--report", report.string(), "-q"});
  EXPECT_EQ(r.code, kExitConversionFailed);
  EXPECT_EQ(files_under(out_dir), std::vector<std::string>{"good.json"});
  std::istringstream rows(read_file(report));
  std::vector<json> docs;
  // Each line of the report is parsed as its own JSON document.
  for (std::string l; std::getline(rows, l);) docs.push_back(json::parse(l));
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_EQ(docs[0]["status"], "converted");
  EXPECT_EQ(docs[1]["status"], "failed");
  EXPECT_EQ(docs[1]["line"], 17);
  EXPECT_NE(docs[1]["message"].get<std::string>().find(kWarning), std::string::npos)
      << docs[1]["message"];
}

}  // namespace
}  // namespace qalt2morv::cli
