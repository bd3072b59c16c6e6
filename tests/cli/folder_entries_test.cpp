// Which entries of a folder a batch takes as decks, and the paths it names them by: the same
// as a standard library listing gives, links taken as what they point to.
#include "folder_entries.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "batch_inputs.hpp"
#include "support/test_files.hpp"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace qalt2morv::cli {
namespace {

namespace fs = std::filesystem;
using testing::write_file;

class FolderEntries : public testing::TempDirTest {
 protected:
  FolderEntries() : TempDirTest("qalt2morv_folder_entries") {}
};

std::vector<std::string> decks_found(const std::string& folder) {
  std::vector<DeckInput> decks;
  std::ostringstream err;
  EXPECT_TRUE(find_decks({folder}, InputRules{}, decks, err)) << err.str();
  std::vector<std::string> paths;
  for (const DeckInput& d : decks) paths.push_back(d.deck);
  return paths;
}

TEST_F(FolderEntries, KindsAsTheStandardListingTellsThem) {
  const fs::path in = dir_ / "in";
  fs::create_directories(in / "sub.deck");  // a folder, whatever its name
  write_file(in / "a.deck", "U\n");
  write_file(in / "B.DECK", "U\n");  // the default pattern ignores letter case
  write_file(in / ".hidden.deck", "U\n");
  write_file(in / "notes.txt", "U\n");
#if !defined(_WIN32)
  fs::create_symlink(in / "a.deck", in / "link.deck");         // a link to a deck is a deck
  fs::create_symlink(in / "gone.deck", in / "dangling.deck");  // a link to nothing is not
  fs::create_symlink(in / "sub.deck", in / "folder_link.deck");
  ASSERT_EQ(::mkfifo((in / "pipe.deck").c_str(), 0600), 0);
#endif
  std::vector<std::string> listed;
  ASSERT_FALSE(for_each_entry(in.string(), [&](const FolderEntry& e) {
    std::error_code ec;
    const fs::path whole = in / std::string(e.name());
    const EntryKind expected = fs::is_regular_file(whole, ec) ? EntryKind::regular_file
                               : fs::is_directory(whole, ec)  ? EntryKind::folder
                                                              : EntryKind::other;
    EXPECT_EQ(e.kind(), expected) << e.name();
    EXPECT_EQ(e.path(), whole.string());
    listed.emplace_back(e.name());
  }));
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> expected;
  for (const auto& entry : fs::directory_iterator(in))
    expected.push_back(entry.path().filename().string());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected) << "every entry but . and ..";

  std::vector<std::string> decks = {(in / "B.DECK").string(), (in / "a.deck").string()};
#if !defined(_WIN32)
  decks.push_back((in / "link.deck").string());
#endif
  EXPECT_EQ(decks_found(in.string()), decks);
}

TEST_F(FolderEntries, PathsJoinedAsAPathJoinsThem) {
  write_file(dir_ / "a.deck", "U\n");
  const std::string folder = dir_.string();
  for (const std::string& given : {folder, folder + "/", folder + "/."}) {
    const std::vector<std::string> found = decks_found(given);
    ASSERT_EQ(found.size(), 1u) << given;
    EXPECT_EQ(found[0], (fs::path(given) / "a.deck").string()) << given;
  }
}

TEST_F(FolderEntries, AFolderThatCannotBeListedSaysWhy) {
  bool visited = false;
  const std::error_code ec =
      for_each_entry((dir_ / "missing").string(), [&](const FolderEntry&) { visited = true; });
  EXPECT_TRUE(ec);
  EXPECT_FALSE(visited);
#if !defined(_WIN32)  // elsewhere the system's own words
  EXPECT_EQ(ec.message(), std::make_error_code(std::errc::no_such_file_or_directory).message());
#endif
}

}  // namespace
}  // namespace qalt2morv::cli
