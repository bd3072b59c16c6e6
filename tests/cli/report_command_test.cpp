// qalt2morv report through run(args, out, err): one page to standard output or a file, a
// batch into a folder with its index, and the exit status and messages of each failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.hpp"
#include "cli_app.hpp"
#include "support/test_files.hpp"

namespace fs = std::filesystem;

namespace qalt2morv::cli {
namespace {

using testing::read_file;
using testing::write_file;

const fs::path kExamples = QALT2MORV_EXAMPLES_DIR;

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class Report : public testing::TempDirTest {
 protected:
  Report() : TempDirTest("qalt2morv_report") {}
};

TEST_F(Report, OneDeckToStandardOutputOrAFile) {
  const CliRun to_stdout = run_cli({"report", kExample});
  EXPECT_EQ(to_stdout.code, kExitOk) << to_stdout.err;
  EXPECT_EQ(to_stdout.out.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(to_stdout.err, "");
  EXPECT_EQ(run_cli({"report", kExample, "-o", "-"}).out, to_stdout.out);

  const fs::path page = dir_ / "E-101.html";
  const CliRun to_file = run_cli({"report", kExample, "-o", page.string()});
  EXPECT_EQ(to_file.code, kExitOk);
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(read_file(page), to_stdout.out);
  EXPECT_EQ(files_under(dir_), std::vector<std::string>{"E-101.html"});  // no temporary left

#if !defined(_WIN32)
  // A device is written to, never replaced by a page.
  if (fs::exists("/dev/null")) {
    EXPECT_EQ(run_cli({"report", kExample, "-o", "/dev/null"}).code, kExitOk);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
  }
#endif
}

TEST_F(Report, Failures) {
  const fs::path bad = dir_ / "pump.deck";
  write_file(bad, kMalformed);
  const fs::path page = dir_ / "pump.html";
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string in_err;
    bool page_written;
  };
  const Case cases[] = {
      // A malformed deck's page shows the error; the status says it failed.
      {{"report", bad.string(), "-o", page.string()},
       kExitConversionFailed,
       "pump.deck: line 148 (reserved_148, feeds no record): \"12a4\" is not a number",
       true},
      {{"report", (dir_ / "missing.deck").string(), "-o", page.string()},
       kExitConversionFailed,
       "missing.deck: deck not found",
       false},
      {{"report", dir_.string(), "-o", page.string()},
       kExitConversionFailed,
       "is a directory",
       false},
      {{"report", kExample, bad.string()}, kExitUsage, "need --out-dir", false},
      {{"report", kExample, "--update"}, kExitUsage, "--update need --out-dir", false},
      {{"report", kExample, "-o", page.string(), "--out-dir", dir_.string()},
       kExitUsage,
       "excludes",
       false},
      {{"report", kExample, "-o", (dir_ / "no" / "such" / "folder.html").string()},
       kExitConversionFailed,
       "folder.html: cannot create page: ",  // and the system's cause
       false},
  };
  for (const Case& c : cases) {
    fs::remove(page);
    const CliRun r = run_cli(c.args);
    EXPECT_EQ(r.code, c.code) << c.args[1] << "\n" << r.err;
    EXPECT_NE(r.err.find(c.in_err), std::string::npos) << r.err;
    EXPECT_EQ(fs::exists(page), c.page_written) << c.args[1];
  }
  const std::string error_page =
      (run_cli({"report", bad.string(), "-o", page.string()}), read_file(page));
  EXPECT_NE(error_page.find("12a4"), std::string::npos);
  EXPECT_EQ(error_page.find("<svg"), std::string::npos);
}

TEST_F(Report, BatchWritesAPagePerDeckAndTheIndex) {
  const fs::path more = dir_ / "more";
  fs::create_directories(more);
  write_file(more / "pump.deck", kMalformed);
  const fs::path out = dir_ / "pages";
  const CliRun r = run_cli({"report", kExamples.string(), (more / "pump.deck").string(),
                            "--out-dir", out.string(), "-j", "2"});
  EXPECT_EQ(r.code, kExitConversionFailed) << r.err;  // one deck failed
  EXPECT_NE(r.err.find("pump.deck: line 148"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("pages 4 converted, 1 failed"), std::string::npos) << r.err;
  EXPECT_EQ(files_under(out),
            (std::vector<std::string>{"aes_crude_preheat.html", "air_cooler_product.html",
                                      "ajs_vertical_condenser.html", "bku_kettle_reboiler.html",
                                      "index.html", "pump.html"}));
  const std::string index = read_file(out / "index.html");
  EXPECT_EQ(count(index, "<tr class=\"deck\""), 5u);
  EXPECT_EQ(count(index, "data-status=\"failed\""), 1u);
  EXPECT_NE(index.find("<a href=\"./pump.html\">"), std::string::npos);
  EXPECT_NE(index.find("<td>BKU</td><td>SI</td>"), std::string::npos);
  EXPECT_NE(read_file(out / "pump.html").find("<dd class=\"found\">12a4</dd>"), std::string::npos);
}

TEST_F(Report, BatchPagesThatWouldTakeOneNameAreNotWritten) {
  for (const char* folder : {"a", "b"}) {
    fs::create_directories(dir_ / folder);
    fs::copy_file(kExample, dir_ / folder / "E-101.deck");
  }
  fs::copy_file(kExample, dir_ / "a" / "index.deck");  // its page would be the index
  const fs::path out = dir_ / "pages";
  const CliRun r = run_cli({"report", (dir_ / "a").string(), (dir_ / "b" / "E-101.deck").string(),
                            "--out-dir", out.string(), "-q"});
  EXPECT_EQ(r.code, kExitConversionFailed);
  EXPECT_EQ(count(r.err, "takes this page's name"), 2u) << r.err;
  EXPECT_EQ(files_under(out), (std::vector<std::string>{"E-101.html", "index.html"}));
  // Every deck is listed; those without a page as failed, with the reason.
  const std::string index = read_file(out / "index.html");
  EXPECT_EQ(count(index, "<tr class=\"deck\""), 3u);
  EXPECT_EQ(count(index, "data-status=\"failed\""), 2u);
  EXPECT_EQ(count(index, "<td>no page</td>"), 2u);
}

TEST_F(Report, BatchOfAMissingDeckWritesNothing) {
  const fs::path out = dir_ / "pages";
  const CliRun r =
      run_cli({"report", kExample, (dir_ / "missing.deck").string(), "--out-dir", out.string()});
  EXPECT_EQ(r.code, kExitConversionFailed);
  EXPECT_NE(r.err.find("missing.deck"), std::string::npos);
  EXPECT_FALSE(fs::exists(out));
}

// A batch of pages removes the temporaries a killed run left (as convert does), and a page
// and the index are written under the keyword file's rules.
TEST_F(Report, BatchRemovesTemporariesAKilledRunLeft) {
  const fs::path out = dir_ / "pages";
  fs::create_directories(out);
  const std::string stale = std::string(".qalt2morv-tmp-") + "7ffffff0-1a2b-3c4d-0";
  write_file(out / stale, "<html>half a page");
  const CliRun r = run_cli({"report", kExample, "--out-dir", out.string(), "-q"});
  EXPECT_EQ(r.code, kExitOk) << r.err;
  EXPECT_FALSE(fs::exists(out / stale));
  EXPECT_EQ(files_under(out), (std::vector<std::string>{"aes_crude_preheat.html", "index.html"}));
}

// A page quotes at most the 90 columns of a deck line the conversion reads, with the mark
// where the line held more, whether the deck comes from a file or from standard input.
TEST_F(Report, QuotesOfLongDeckLinesEndInTheMark) {
  const std::string long_tail = std::string(78, 'Z') + std::string(1 << 20, 'Q');
  std::string deck = read_file(kExample);
  const std::size_t line_2 = deck.find('\n') + 1;
  deck = deck.substr(0, line_2) + "LONG SERVICE" + long_tail + deck.substr(deck.find('\n', line_2));
  const std::string malformed = "U\n" + std::string(146, '\n') + "12a4" + long_tail + "\n";
  const struct {
    const char* name;
    std::string deck;
    std::string quote;
  } cases[] = {
      {"service title", deck, "<dd>LONG SERVICE" + std::string(78, 'Z') + "\u2026</dd>"},
      {"text found", malformed,
       "<dd class=\"found\">12a4" + std::string(78, 'Z') + std::string(8, 'Q') + "\u2026</dd>"},
  };
  for (const auto& c : cases) {
    const fs::path path = dir_ / "long.deck";
    write_file(path, c.deck);
    for (const CliRun& r : {run_cli({"report", path.string()}), run_cli({"report", "-"}, c.deck)}) {
      EXPECT_NE(r.out.find(c.quote), std::string::npos) << c.name;
      EXPECT_LT(r.out.size(), 1u << 20) << c.name;
    }
  }
}

// report --update goes by content as convert --update does: a page whose deck and bytes are
// as the page manifest says is not made again, yet the index lists it as before; a deck edited
// and dated back, a page not as written or a lost manifest makes it again; a deck that fails
// is made every time.
TEST_F(Report, UpdateMakesOnlyPagesWhoseDeckOrPageChanged) {
  const fs::path in = dir_ / "in";
  const fs::path out = dir_ / "pages";
  struct Case {
    const char* name;
    int change;  // 0 nothing, 1 deck a edited and dated back, 2 page a altered, 3 no manifest
    const char* summary;
  };
  const Case cases[] = {
      {"nothing changed", 0, "pages 0 converted, 1 failed, skipped 2 up to date"},
      {"deck edited, dated back", 1, "pages 1 converted, 1 failed, skipped 1 up to date"},
      {"page not as written", 2, "pages 1 converted, 1 failed, skipped 1 up to date"},
      {"page manifest gone", 3, "pages 2 converted, 1 failed, skipped 0 up to date"},
  };
  for (const Case& c : cases) {
    fs::remove_all(in);
    fs::remove_all(out);
    fs::create_directories(in);
    const std::string deck = read_file(kExample);
    write_file(in / "a.deck", deck);
    fs::copy_file(kExamples / "bku_kettle_reboiler.deck", in / "b.deck");
    write_file(in / "pump.deck", kMalformed);
    const std::vector<std::string> args = {"report", in.string(), "--out-dir", out.string(), "-q"};
    ASSERT_EQ(run_cli(args).code, kExitConversionFailed) << c.name;
    const std::string index = read_file(out / "index.html");
    const std::string page_a = read_file(out / "a.html");
    const std::string page_b = read_file(out / "b.html");
    if (c.change == 1) {
      const auto time = fs::last_write_time(in / "a.deck");
      const std::size_t line_2 = deck.find('\n') + 1;
      write_file(in / "a.deck",
                 deck.substr(0, line_2) + "EDITED SERVICE" + deck.substr(deck.find('\n', line_2)));
      fs::last_write_time(in / "a.deck", time - std::chrono::hours(24));
    }
    if (c.change == 2) write_file(out / "a.html", "<html>not the page</html>");
    if (c.change == 3) fs::remove(out / ".qalt2morv-page-manifest");
    // Dated back, b's page is hashed rather than taken by its time, and keeps the date when it
    // is not made again.
    const auto b_time = fs::last_write_time(out / "b.html") - std::chrono::hours(1);
    fs::last_write_time(out / "b.html", b_time);

    std::vector<std::string> update = args;
    update.push_back("--update");
    const CliRun r = run_cli(update);
    EXPECT_EQ(r.code, kExitConversionFailed) << c.name;
    EXPECT_NE(r.err.find(c.summary), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(read_file(out / "b.html"), page_b) << c.name;
    EXPECT_EQ(fs::last_write_time(out / "b.html") == b_time, c.change != 3) << c.name;
    const std::string new_index = read_file(out / "index.html");
    EXPECT_EQ(count(new_index, "<tr class=\"deck\""), 3u) << c.name;
    if (c.change == 1) {
      EXPECT_NE(read_file(out / "a.html").find("EDITED SERVICE"), std::string::npos);
      EXPECT_NE(new_index.find("<td>EDITED SERVICE</td>"), std::string::npos) << new_index;
    } else {
      EXPECT_EQ(read_file(out / "a.html"), page_a) << c.name;
      EXPECT_EQ(new_index, index) << c.name;  // the rows of skipped pages as when made
    }
  }
}

// Keyword files and pages written into one folder keep a manifest each: neither command's
// --update forgets what the other made.
TEST_F(Report, PagesAndKeywordFilesInOneFolderKeepTheirOwnManifests) {
  const fs::path out = dir_ / "out";
  ASSERT_EQ(run_cli({"convert", kExample, "--out-dir", out.string(), "-q"}).code, kExitOk);
  ASSERT_EQ(run_cli({"report", kExample, "--out-dir", out.string(), "-q"}).code, kExitOk);
  const CliRun keywords = run_cli({"convert", kExample, "--out-dir", out.string(), "--update"});
  EXPECT_NE(keywords.err.find("converted 0, failed 0, skipped 1 up to date"), std::string::npos)
      << keywords.err;
  const CliRun pages = run_cli({"report", kExample, "--out-dir", out.string(), "--update"});
  EXPECT_NE(pages.err.find("pages 0 converted, 0 failed, skipped 1 up to date"), std::string::npos)
      << pages.err;
  EXPECT_EQ(files_under(out), (std::vector<std::string>{"aes_crude_preheat.html",
                                                        "aes_crude_preheat.kw", "index.html"}));
}

}  // namespace
}  // namespace qalt2morv::cli
