// The manifest an output folder keeps: what it writes is what it reads back, whatever bytes the
// names hold, and a damaged line costs only its own entry.
#include "update_manifest.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/test_files.hpp"

namespace qalt2morv::cli {
namespace {

class ManifestFile : public testing::TempDirTest {
 protected:
  ManifestFile() : TempDirTest("qalt2morv_manifest") {}
};

ManifestEntry entry(const std::string& deck, std::vector<std::string> shown = {}) {
  ManifestEntry e;
  e.deck = deck;
  e.deck_size = 1386;
  e.deck_hash = "0123456789abcdef";
  e.deck_time = -4640495412114904574;
  e.options = "keyword lf";
  e.version = "1.0.0";
  e.output_size = 2722;
  e.output_hash = "fedcba9876543210";
  e.output_time = 1765620000123456789;
  e.shown = std::move(shown);
  return e;
}

void expect_same(const ManifestEntry& a, const ManifestEntry& b, const std::string& key) {
  EXPECT_EQ(a.deck, b.deck) << key;
  EXPECT_EQ(a.deck_size, b.deck_size) << key;
  EXPECT_EQ(a.deck_hash, b.deck_hash) << key;
  EXPECT_EQ(a.deck_time, b.deck_time) << key;
  EXPECT_EQ(a.options, b.options) << key;
  EXPECT_EQ(a.version, b.version) << key;
  EXPECT_EQ(a.output_size, b.output_size) << key;
  EXPECT_EQ(a.output_hash, b.output_hash) << key;
  EXPECT_EQ(a.output_time, b.output_time) << key;
  EXPECT_EQ(a.shown, b.shown) << key;
}

TEST_F(ManifestFile, ReadsBackWhatItWroteWhateverTheNamesHold) {
  Manifest written;
  written["plain.kw"] = entry("decks/plain.deck");
  written["tab\there.kw"] = entry("decks/tab\there.deck");
  written["line\nend.kw"] = entry("decks/line\nend\r.deck");
  written["%41 is not A.kw"] = entry("decks/100%.deck");
  written["trailing%"] = entry("decks/%");
  written["utf8 \xc3\xa9.kw"] = entry("decks/\xc3\xa9t\xc3\xa9.deck");
  written["page.html"] = entry("decks/page.deck", {"E-101", "", "a\tb", "50%"});
  // A folder of thousands: the file is read in blocks, and lines cross their bounds.
  for (int i = 0; i < 2000; ++i)
    written["batch/" + std::to_string(i) + ".kw"] = entry("decks/" + std::to_string(i) + ".deck");
  ASSERT_EQ(write_manifest(dir_.string(), written), "");
  const Manifest read = read_manifest(dir_.string());
  ASSERT_EQ(read.size(), written.size());
  for (const auto& [key, e] : written) {
    const auto found = read.find(key);
    ASSERT_NE(found, read.end()) << key;
    expect_same(found->second, e, key);
  }
}

TEST_F(ManifestFile, ADamagedLineLosesOnlyItsEntry) {
  Manifest written;
  written["a.kw"] = entry("a.deck");
  written["b.kw"] = entry("b.deck");
  written["c.kw"] = entry("c.deck");
  ASSERT_EQ(write_manifest(dir_.string(), written), "");
  const auto path = dir_ / kManifestName;
  std::string text = testing::read_file(path);
  const std::size_t b = text.find("b.kw\t");
  ASSERT_NE(b, std::string::npos);
  text.replace(text.find("\t1386\t", b), 6, "\tlots\t");  // a size that is no number
  testing::write_file(path, text);
  const Manifest read = read_manifest(dir_.string());
  EXPECT_EQ(read.size(), 2u);
  EXPECT_EQ(read.count("b.kw"), 0u);
  EXPECT_EQ(read.count("a.kw") + read.count("c.kw"), 2u);

  testing::write_file(path, "not a manifest\n" + text.substr(text.find('\n') + 1));
  EXPECT_TRUE(read_manifest(dir_.string()).empty()) << "an unknown header: every deck converts";
}

// A batch's entries set and removed through the recorder, in its order or out of it, over a
// manifest already holding some of them: the same manifest as plain sets and erases give.
TEST(ManifestRecorder, GivesWhatPlainSetsAndErasesGive) {
  std::mt19937 rng(29);
  for (int round = 0; round < 200; ++round) {
    Manifest plain;
    for (int k = 0; k < 40; ++k) {
      if (rng() % 2 == 0) plain["k" + std::to_string(100 + k)].deck = "old";
    }
    Manifest recorded = plain;
    ManifestRecorder recorder(recorded);
    std::vector<int> order(40);
    for (int k = 0; k < 40; ++k) order[static_cast<std::size_t>(k)] = k;
    if (round % 2 == 1) std::shuffle(order.begin(), order.end(), rng);  // out of order
    for (const int k : order) {
      const std::string key = "k" + std::to_string(100 + k);
      if (rng() % 3 == 0) {
        plain.erase(key);
        recorder.remove(key);
      } else {
        ManifestEntry entry;
        entry.deck = "new " + std::to_string(round);
        plain[key] = entry;
        recorder.set(key, std::move(entry));
      }
    }
    ASSERT_EQ(recorded.size(), plain.size()) << round;
    for (const auto& [key, entry] : plain) {
      ASSERT_EQ(recorded.count(key), 1u) << round << " " << key;
      EXPECT_EQ(recorded.at(key).deck, entry.deck) << round << " " << key;
    }
  }
}

}  // namespace
}  // namespace qalt2morv::cli
