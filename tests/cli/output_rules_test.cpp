// Every file the command writes under the keyword file's rules: JSON files like keyword files
// (the deck refused, links and folders left alone, the batch's folder rules), and a deck that
// is missing or cannot be read leaves the output alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <istream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "batch_report.hpp"
#include "cli/cli_run.hpp"
#include "cli_app.hpp"
#include "qalt2morv/convert.hpp"
#include "support/test_files.hpp"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace qalt2morv::cli {
namespace {

using testing::read_file;
using testing::write_file;

class CliOutputRules : public testing::TempDirTest {
 protected:
  CliOutputRules() : TempDirTest("qalt2morv_cli_output") {}
};

// One deck with -o, in both formats: what stands at the output path before, and what must
// be there after.
TEST_F(CliOutputRules, SingleDeckOutputsFollowTheKeywordFileRules) {
  struct Case {
    const char* name;
    const char* format;
    const char* deck;   // "good", "bad" (malformed), "missing", "same" (the output is the deck)
    const char* there;  // "", "old", "link", "folder", "null link"
    int code;
    const char* err_part;
  };
  const Case cases[] = {
    {"json over the deck", "json", "same", "", 1,
     "d.deck: the JSON file path names the deck itself"},
    {"keyword over the deck", "keyword", "same", "", 1,
     "d.deck: the keyword file path names the deck itself"},
#if !defined(_WIN32)
    {"json through a link", "json", "good", "link", 0, ""},
    {"json over a folder, deck malformed", "json", "bad", "folder", 1, "line 148"},
    {"json over a folder", "json", "good", "folder", 1, "Is a directory"},
    {"json to a link to /dev/null", "json", "good", "null link", 0, ""},
#endif
    {"json, missing deck", "json", "missing", "old", 1, "typo.deck: deck not found"},
    {"keyword, missing deck", "keyword", "missing", "old", 1, "typo.deck: deck not found"},
    {"keyword, deck is a folder", "keyword", "folder", "old", 1, "is a directory"},
    {"json, malformed deck", "json", "bad", "old", 1, "line 148"},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path deck = dir_ / "d.deck";
    write_file(deck, std::string(c.deck) == "bad" ? kMalformed : read_file(kExample));
    const fs::path target = dir_ / "t.txt";
    write_file(target, "keep me");
    fs::path out = dir_ / "out.json";
    const std::string there = c.there;
    if (there == "old") write_file(out, "old");
    if (there == "link") fs::create_symlink(target, out);
    if (there == "folder") fs::create_directory(out);
    if (there == "null link") fs::create_symlink("/dev/null", out);
    std::string deck_arg = deck.string();
    if (std::string(c.deck) == "same") out = deck;
    if (std::string(c.deck) == "missing") deck_arg = (dir_ / "typo.deck").string();
    if (std::string(c.deck) == "folder") deck_arg = dir_.string();
    const CliRun r = run_cli({"convert", deck_arg, "--format", c.format, "-o", out.string()});
    EXPECT_EQ(r.code, c.code) << c.name << ": " << r.err;
    if (*c.err_part != '\0') {
      EXPECT_NE(r.err.find(c.err_part), std::string::npos) << c.name << ": " << r.err;
    }
    EXPECT_EQ(read_file(target), "keep me") << c.name;
    if (std::string(c.deck) != "bad") {
      EXPECT_EQ(read_file(deck), read_file(kExample)) << c.name << ": the deck is untouched";
    }
    if (there == "old" && std::string(c.deck) != "bad") {
      EXPECT_EQ(read_file(out), "old") << c.name << ": the output is left alone";
    }
    if (there == "old" && std::string(c.deck) == "bad") {
      EXPECT_FALSE(fs::exists(out)) << c.name << ": a failed conversion leaves no old file";
    }
    if (there == "folder") {
      EXPECT_TRUE(fs::is_directory(out)) << c.name;
    }
    if (there == "null link") {
      EXPECT_TRUE(fs::is_symlink(out)) << c.name;
    }
    if (there == "link" && c.code == 0) {
      EXPECT_FALSE(fs::is_symlink(out)) << c.name;
      EXPECT_EQ(read_file(out).substr(0, 8), "{\"deck\":") << c.name;
    }
  }
}

// --format json with --out-dir takes a batch's inputs and rules: the folder's decks only
// (no hidden file, no notes), -r mirrored, --glob, the name-collision check, --update and
// --report.
TEST_F(CliOutputRules, JsonBatchesTakeTheBatchRules) {
  const fs::path in = dir_ / "in";
  fs::create_directories(in / "a");
  fs::create_directories(in / "b");
  write_file(in / "a" / "e.deck", read_file(kExample));
  write_file(in / "b" / "e.deck", read_file(kExample));
  write_file(in / "top.deck", read_file(kExample));
  write_file(in / ".hidden.deck", read_file(kExample));
  write_file(in / "notes.md", "notes");
  write_file(in / "other.txt", read_file(kExample));
  const fs::path out = dir_ / "out";

  CliRun r = run_cli({"convert", in.string(), "--format", "json", "--out-dir", out.string(), "-q"});
  EXPECT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(files_under(out), std::vector<std::string>{"top.json"});

  fs::remove_all(out);
  r = run_cli({"convert", in.string(), "-r", "--format", "json", "--out-dir", out.string(), "-q"});
  EXPECT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(files_under(out), (std::vector<std::string>{"a/e.json", "b/e.json", "top.json"}));

  fs::remove_all(out);
  r = run_cli({"convert", in.string(), "--glob", "*.txt", "--format", "json", "--out-dir",
               out.string(), "-q"});
  EXPECT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(files_under(out), std::vector<std::string>{"other.json"});

  fs::remove_all(out);
  const fs::path report = dir_ / "report.csv";
  r = run_cli({"convert", (in / "a" / "e.deck").string(), (in / "b" / "e.deck").string(),
               "--format", "json", "--out-dir", out.string(), "--report", report.string(), "-q"});
  EXPECT_EQ(r.code, kExitConversionFailed) << "one result would be lost";
  EXPECT_NE(r.err.find("another deck of this batch writes the same keyword file"),
            std::string::npos)
      << r.err;
  EXPECT_NE(read_file(report).find("e.json,failed"), std::string::npos) << read_file(report);

  r = run_cli({"convert", (in / "top.deck").string(), "--format", "json", "--out-dir", out.string(),
               "--update"});
  EXPECT_EQ(r.code, kExitOk) << r.err;
  EXPECT_NE(r.err.find("converted 1, failed 0, skipped 0 up to date"), std::string::npos) << r.err;
  r = run_cli({"convert", (in / "top.deck").string(), "--format", "json", "--out-dir", out.string(),
               "--update"});
  EXPECT_NE(r.err.find("converted 0, failed 0, skipped 1 up to date"), std::string::npos) << r.err;
}

// A deck that cannot be had fails before its output is touched, in a batch as for one deck.
TEST_F(CliOutputRules, ABatchDeckThatCannotBeReadLeavesItsOutputAlone) {
  const fs::path out = dir_ / "out";
  fs::create_directories(out);
  write_file(out / "gone.kw", "old");
  const CliRun r = run_cli(
      {"convert", kExample, (dir_ / "gone.deck").string(), "--out-dir", out.string(), "-q"});
  EXPECT_EQ(r.code, kExitConversionFailed);
  EXPECT_NE(r.err.find("gone.deck: deck not found"), std::string::npos) << r.err;
  EXPECT_EQ(read_file(out / "gone.kw"), "old");
}

// A CSV cell that a spreadsheet would take for a formula gets a leading apostrophe; no other
// cell changes. JSON Lines keep a name that is not UTF-8 recoverable in a "_bytes" key.
TEST_F(CliOutputRules, ReportCellsAreNeverFormulasAndNamesStayRecoverable) {
  struct Case {
    std::string deck;
    std::string csv_cell;  // the deck's cell as written
  };
  const Case cases[] = {
      {"=HYPERLINK(\"x\").deck", "\"'=HYPERLINK(\"\"x\"\").deck\""},
      {"@SUM(1+1).deck", "'@SUM(1+1).deck"},
      {"+cmd.deck", "'+cmd.deck"},
      {"-2+3.deck", "'-2+3.deck"},
      {"\tx.deck", "'\tx.deck"},
      {"\rx.deck", "\"'\rx.deck\""},
      {"plain.deck", "plain.deck"},
      {"a=b.deck", "a=b.deck"},
      {"a,b.deck", "\"a,b.deck\""},
  };
  for (const auto& c : cases) {
    const fs::path csv = dir_ / "r.csv";
    ASSERT_EQ(write_report(csv.string(), ReportFormat::csv,
                           {{c.deck, "k.kw", "converted", 0, "", "", 0, ""}}),
              "");
    const std::string text = read_file(csv);
    const std::string row = text.substr(text.find('\n') + 1);
    EXPECT_EQ(row, c.csv_cell + ",k.kw,converted,,,,0,\n") << c.deck;
  }
  const fs::path jsonl = dir_ / "r.jsonl";
  ASSERT_EQ(write_report(jsonl.string(), ReportFormat::jsonl,
                         {{"caf\xe9\\.deck", "caf\xe9\\.kw", "converted", 0, "", "", 0, ""},
                          {"caf\xc3\xa9.deck", "caf\xc3\xa9.kw", "converted", 0, "", "", 0, ""}}),
            "");
  std::istringstream lines(read_file(jsonl));
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  const nlohmann::json a = nlohmann::json::parse(first), b = nlohmann::json::parse(second);
  EXPECT_EQ(a["deck_bytes"], "caf\\xe9\\\\.deck");
  EXPECT_EQ(a["keyword_file_bytes"], "caf\\xe9\\\\.kw");
  EXPECT_EQ(b["deck"], "caf\xc3\xa9.deck") << "UTF-8 names once";
  EXPECT_FALSE(b.contains("deck_bytes"));
}

#if !defined(_WIN32)
// Standard input that gives `size` bytes of one repeated text, made as they are read (never
// held), counting what was taken.
class GeneratedInput : public std::streambuf {
 public:
  GeneratedInput(std::string pattern, unsigned long long size) : size_(size) {
    while (chunk_.size() < 64 * 1024) chunk_ += pattern;
  }
  unsigned long long taken() const { return taken_; }

 protected:
  int_type underflow() override {
    if (taken_ >= size_) return traits_type::eof();
    const auto n =
        static_cast<std::size_t>(std::min<unsigned long long>(chunk_.size(), size_ - taken_));
    taken_ += n;
    setg(chunk_.data(), chunk_.data(), chunk_.data() + n);
    return traits_type::to_int_type(chunk_[0]);
  }

 private:
  std::string chunk_;
  unsigned long long size_;
  unsigned long long taken_ = 0;
};

// A deck on standard input is bounded as a deck file is: past 1 GiB without the end of its
// 1000th line, the loader's message and exit 1 (convert, report and explain alike); after its
// 1000th line nothing more is read.
TEST_F(CliOutputRules, StandardInputStopsWhereTheLoaderStops) {
  // Past the limit: once, for convert (the three commands read through one reader).
  GeneratedInput zeros(std::string(1, '\0'), (1ULL << 30) + (1ULL << 20));
  std::istream zeros_in(&zeros);
  std::ostringstream zeros_out, zeros_err;
  EXPECT_EQ(run({"convert", "-"}, zeros_in, zeros_out, zeros_err), kExitConversionFailed);
  EXPECT_EQ(zeros_err.str(), "qalt2morv: -: no end of the 1000th line within the first 1 GiB\n");
  EXPECT_LE(zeros.taken(), (1ULL << 30) + 64 * 1024);
  EXPECT_EQ(zeros_out.str(), "");
  // 1000 empty lines and then more than the limit: the rest is never read.
  const std::vector<std::vector<std::string>> commands = {
      {"convert", "-"}, {"report", "-"}, {"explain", "-"}};
  for (const auto& args : commands) {
    GeneratedInput lines("\n", 1ULL << 40);
    std::istream in(&lines);
    std::ostringstream out, err;
    run(args, in, out, err);
    EXPECT_LE(lines.taken(), 64u * 1024u) << args[0] << ": " << err.str();
  }
}
#endif

// An output folder that cannot be made fails the decks under it, with the cause; the others
// convert, and the summary and the report come as always.
TEST_F(CliOutputRules, AFolderThatCannotBeMadeFailsOnlyItsDecks) {
  const fs::path in = dir_ / "in";
  fs::create_directories(in / "plant-a");
  fs::create_directories(in / "plant-b");
  write_file(in / "plant-a" / "E-101.deck", read_file(kExample));
  write_file(in / "plant-b" / "E-201.deck", read_file(kExample));
  const fs::path out = dir_ / "out";
  fs::create_directories(out);
  write_file(out / "plant-a", "a file where a folder should be");
  const fs::path report = dir_ / "report.csv";
  const CliRun r = run_cli(
      {"convert", in.string(), "-r", "--out-dir", out.string(), "--report", report.string()});
  EXPECT_EQ(r.code, kExitConversionFailed);
  EXPECT_NE(r.err.find("plant-a: cannot create the output folder: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("converted 1, failed 1"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(out / "plant-b" / "E-201.kw"));
  EXPECT_NE(read_file(report).find("E-101.kw,failed"), std::string::npos) << read_file(report);
  EXPECT_NE(read_file(report).find("E-201.kw,converted"), std::string::npos);
}

#if !defined(_WIN32)  // names of any bytes: POSIX
// A name in any output: UTF-8 once, other bytes escaped, and a message on one line.
TEST_F(CliOutputRules, NamesAreUtf8OnceOtherBytesEscapedAndMessagesOneLine) {
  struct Case {
    std::string name;
    std::string in_json;  // the name as JSON holds it
    std::string in_err;   // the name as the message shows it
  };
  const Case cases[] = {
      {"caf\xc3\xa9.deck", "caf\xc3\xa9.deck", "caf\xc3\xa9.deck"},
      {"caf\xe9.deck", "caf\\xe9.deck", "caf\\xe9.deck"},
      {"a\nb.deck", "a\nb.deck", "a\\nb.deck"},
  };
  for (const auto& c : cases) {
    const fs::path deck = dir_ / c.name;
    write_file(deck, kMalformed);
    for (const char* command : {"check", "explain"}) {
      const CliRun r = run_cli({command, deck.string(), "--format", "json"});
      const nlohmann::json doc = nlohmann::json::parse(r.out.substr(0, r.out.find('\n')));
      EXPECT_EQ(doc["deck"], deck.parent_path().string() + "/" + c.in_json) << command;
    }
    const CliRun r = run_cli({"convert", deck.string()});
    EXPECT_EQ(r.code, kExitConversionFailed);
    EXPECT_NE(r.err.find(c.in_err + ": line 148"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    // A deck that converts, as JSON: the same name.
    write_file(deck, read_file(kExample));
    const CliRun json = run_cli({"convert", deck.string(), "--format", "json"});
    ASSERT_EQ(json.code, kExitOk) << json.err;
    EXPECT_EQ(nlohmann::json::parse(json.out)["deck"],
              deck.parent_path().string() + "/" + c.in_json);
    fs::remove(deck);
  }
}

#endif

// explain quotes the columns the conversion reads: a deck line 1 of 16 MiB gives a line of
// 90 columns and a mark, however it comes (file or standard input).
TEST_F(CliOutputRules, ExplainQuotesNinetyColumnsOfALongLine) {
  std::string deck = read_file(kExample);
  const std::size_t first_end = deck.find('\n');
  const std::string line1 = deck.substr(0, first_end);
  deck.insert(first_end, std::string(90 - line1.size(), ' ') + std::string(16 << 20, 'X'));
  const fs::path path = dir_ / "long.deck";
  write_file(path, deck);
  for (const CliRun& r : {run_cli({"explain", path.string()}), run_cli({"explain", "-"}, deck)}) {
    EXPECT_EQ(r.code, kExitOk) << r.err;
    EXPECT_LT(r.out.size(), 1u << 20);
    EXPECT_EQ(r.out.find("XX"), std::string::npos) << "only the 90 columns read";
  }
}

#if !defined(_WIN32)
// -o naming a link to a pipe (here this process's own, through /proc/self/fd/N, as /dev/stdout
// is) writes through it: the link is not replaced by a file.
TEST_F(CliOutputRules, ALinkToAPipeOrADescriptorIsWrittenThrough) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const fs::path link = dir_ / "stdout-like";
  fs::create_symlink("/proc/self/fd/" + std::to_string(fds[1]), link);
  for (const std::string& format : {std::string("keyword"), std::string("json")}) {
    const CliRun r = run_cli({"convert", kExample, "--format", format, "-o", link.string()});
    EXPECT_EQ(r.code, kExitOk) << r.err;
    EXPECT_TRUE(fs::is_symlink(link)) << format;
  }
  ::close(fds[1]);
  std::string got;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    got.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  std::string keywords;
  ConvertOptions lf;
  lf.line_ending = LineEnding::lf;
  ASSERT_TRUE(convert_file_to_text(kExample, keywords, lf).ok());
  EXPECT_EQ(got.substr(0, keywords.size()), keywords);
  EXPECT_EQ(got.substr(keywords.size(), 8), "{\"deck\":");
}

// A FIFO is never waited on: as a deck it is refused (and a folder never takes one), as an
// output with no reader it is refused and left in place; every command returns at once.
TEST_F(CliOutputRules, AFifoIsRefusedAndNothingWaitsOnIt) {
  const fs::path fifo = dir_ / "pipe.deck";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path folder = dir_ / "in";
  fs::create_directories(folder);
  ASSERT_EQ(::mkfifo((folder / "a.deck").c_str(), 0600), 0);
  write_file(folder / "b.deck", read_file(kExample));
  const std::string refused = "pipe.deck: is a FIFO (named pipe), not a deck file";
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err_part;
  };
  const Case cases[] = {
      {{"convert", fifo.string()}, 1, refused},
      {{"convert", fifo.string(), "-o", (dir_ / "x.kw").string()}, 1, refused},
      {{"convert", fifo.string(), "--format", "json"}, 1, refused},
      {{"check", fifo.string()}, 1, refused},
      {{"explain", fifo.string()}, 1, refused},
      {{"report", fifo.string()}, 1, refused},
      {{"convert", kExample, "-o", fifo.string()}, 1, "no process reads it"},
      {{"convert", folder.string(), "--out-dir", (dir_ / "out").string(), "-q"}, 0, ""},
  };
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const CliRun r = run_cli(c.args);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.args[0];
    EXPECT_EQ(r.code, c.code) << c.args[0] << ": " << r.err;
    // check says what it found on standard output; the others on standard error.
    const std::string& said = c.args[0] == "check" ? r.out : r.err;
    EXPECT_NE(said.find(c.err_part), std::string::npos) << c.args[0] << ": " << said;
    if (!r.err.empty()) {
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(files_under(dir_ / "out"), std::vector<std::string>{"b.kw"});
}
#endif

}  // namespace
}  // namespace qalt2morv::cli
