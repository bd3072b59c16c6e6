// A batch reads each deck once, whole: the bytes and time it records in the manifest must be
// those a later --update compares with, and a deck's own path is still never written over.
#include "whole_deck.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.hpp"
#include "support/test_files.hpp"
#include "update_manifest.hpp"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace qalt2morv::cli {
namespace {

using testing::read_file;
using testing::write_file;

class BatchDeckReading : public testing::TempDirTest {
 protected:
  BatchDeckReading() : TempDirTest("qalt2morv_whole_deck") {}
};

// The entry made from the deck read whole, with the output's time as the writer told it, is
// the one made by looking at both files again.
TEST_F(BatchDeckReading, RecordsWhatReadingTheDeckAgainWouldRecord) {
  const fs::path deck = dir_ / "E-101.deck";
  const fs::path output = dir_ / "E-101.kw";
  write_file(deck, read_file(kExample));
  write_file(output, "old keywords\n");
  WholeDeck whole;
  ASSERT_TRUE(read_whole_deck(deck.string(), whole));
  EXPECT_EQ(whole.bytes, read_file(kExample));
  EXPECT_EQ(whole.time, modification_time(deck.string()));

  FileStamp written;
  ASSERT_EQ(write_output_file(output.string(), "keywords\n", "keyword file", deck.string(),
                              whole.file, written),
            "");
#if !defined(_WIN32)
  ASSERT_TRUE(written.known);
#endif
  const std::int64_t output_time = modification_time_of(written, output.string());
  EXPECT_EQ(output_time, modification_time(output.string()));

  ManifestEntry from_file, from_bytes;
  ASSERT_TRUE(
      entry_for(deck.string(), output.string(), "keywords\n", "keyword lf", "1", from_file));
  entry_for_read_deck(deck.string(), whole.bytes, whole.time, "keywords\n", output_time,
                      "keyword lf", "1", from_bytes);
  EXPECT_EQ(from_bytes.deck_size, from_file.deck_size);
  EXPECT_EQ(from_bytes.deck_hash, from_file.deck_hash);
  EXPECT_EQ(from_bytes.deck_time, from_file.deck_time);
  EXPECT_EQ(from_bytes.output_size, from_file.output_size);
  EXPECT_EQ(from_bytes.output_hash, from_file.output_hash);
  EXPECT_EQ(from_bytes.output_time, from_file.output_time);
}

// Anything but a plain, non-empty file is left to the library's reading, which says why.
TEST_F(BatchDeckReading, LeavesWhatIsNoPlainDeckToTheLibrary) {
  write_file(dir_ / "empty.deck", "");
  fs::create_directories(dir_ / "folder.deck");
  std::vector<std::string> refused = {(dir_ / "missing.deck").string(),
                                      (dir_ / "empty.deck").string(),
                                      (dir_ / "folder.deck").string()};
#if !defined(_WIN32)
  const fs::path fifo = dir_ / "fifo.deck";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  refused.push_back(fifo.string());  // refused at once, never waited on
#endif
  for (const auto& path : refused) {
    WholeDeck whole;
    EXPECT_FALSE(read_whole_deck(path, whole)) << path;
  }
}

// A batch whose keyword file would take the deck's own path leaves the deck alone, converted
// or not, with the message a single conversion gives.
TEST_F(BatchDeckReading, BatchNeverWritesOverItsDeck) {
  struct Case {
    const char* name;
    const std::string* deck_text;
    const char* format;
  };
  const std::string good = read_file(kExample);
  const Case cases[] = {
      {"keyword file", &good, "keyword"},
      {"JSON file", &good, "json"},
      {"keyword file, deck malformed", &kMalformed, "keyword"},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path deck = dir_ / "d.deck";
    write_file(deck, *c.deck_text);
    const CliRun r = run_cli({"convert", deck.string(), "--out-dir", dir_.string(), "--ext",
                              ".deck", "--format", c.format, "-q"});
    EXPECT_EQ(r.code, kExitConversionFailed) << c.name;
    EXPECT_NE(
        r.err.find("d.deck: the " +
                   std::string(c.format == std::string("json") ? "JSON file" : "keyword file") +
                   " path names the deck itself"),
        std::string::npos)
        << c.name << ": " << r.err;
    EXPECT_EQ(read_file(deck), *c.deck_text) << c.name;
  }
}

#if !defined(_WIN32)
// The deck's identity comes from the look at the open deck: a keyword file that is a second
// name (a hard link) of the deck is the deck's own file all the same.
TEST_F(BatchDeckReading, BatchNeverWritesOverASecondNameOfItsDeck) {
  const fs::path in = dir_ / "in";
  const fs::path out = dir_ / "out";
  fs::create_directories(in);
  fs::create_directories(out);
  const fs::path deck = in / "d.deck";
  write_file(deck, read_file(kExample));
  fs::create_hard_link(deck, out / "d.kw");
  const CliRun r = run_cli({"convert", in.string(), "--out-dir", out.string(), "-q"});
  EXPECT_EQ(r.code, kExitConversionFailed);
  EXPECT_NE(r.err.find("the keyword file path names the deck itself"), std::string::npos) << r.err;
  EXPECT_EQ(read_file(deck), read_file(kExample));
  EXPECT_EQ(fs::hard_link_count(deck), 2u);
}
#endif

// A deck read whole goes to the loader in one piece: a NUL it skips past column 90 still makes
// the file no deck, named by its real column, and --strict fails it in either format.
TEST_F(BatchDeckReading, StrictBatchFailsADeckWithAStrayBytePastColumn90) {
  std::istringstream in(read_file(kExample));
  std::string stray;
  std::string l;
  for (int k = 1; std::getline(in, l); ++k) {
    if (k == 7) {
      l.resize(94, ' ');
      l += std::string(1, '\0') + "z";
    }
    stray += l + "\n";
  }
  const std::string kNote = "line 7: byte 0x00 in column 95: no deck text holds it";
  const struct {
    const char* format;
    const char* good_output;
  } cases[] = {{"keyword", "good.kw"}, {"json", "good.json"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    fs::remove_all(dir_);
    const fs::path decks = dir_ / "decks";
    const fs::path out = dir_ / "out";
    fs::create_directories(decks);
    write_file(decks / "good.deck", read_file(kExample));
    write_file(decks / "stray.deck", stray);
    const CliRun r = run_cli(
        {"convert", decks.string(), "--out-dir", out.string(), "--format", c.format, "--strict"});
    EXPECT_EQ(r.code, kExitConversionFailed);
    EXPECT_NE(r.err.find(kNote), std::string::npos) << r.err;
    EXPECT_EQ(files_under(out), std::vector<std::string>{c.good_output});
  }
}

}  // namespace
}  // namespace qalt2morv::cli
