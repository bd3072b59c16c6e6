// A batch into a folder kept in memory, where each keyword file replaces the old one by the
// rename alone: the keyword file rules hold there as on a disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_run.hpp"
#include "qalt2morv/convert.hpp"
#include "qalt2morv/output_file.hpp"
#include "support/test_files.hpp"

namespace fs = std::filesystem;

namespace qalt2morv::cli {
namespace {

using testing::read_file;
using testing::write_file;

// Inputs and the link target stay in dir_ on the ordinary temporary folder, while out_ is placed
// under /dev/shm. This way the keyword files are renamed into an in-memory folder.
class BatchInMemory : public testing::TempDirTest {
 protected:
  BatchInMemory() : TempDirTest("qalt2morv_batch_memory") {}
  void SetUp() override {
    TempDirTest::SetUp();
    // Where the check fails, out_ stays empty and the test skips.
    if (!folder_kept_in_memory("/dev/shm")) return;
    out_ = fs::path("/dev/shm") / dir_.filename();
    // Clears whatever an aborted earlier run of the same name left there.
    fs::remove_all(out_);
    fs::create_directories(out_);
  }
  void TearDown() override {
    if (!out_.empty()) fs::remove_all(out_);
    TempDirTest::TearDown();
  }
  fs::path out_;  // empty where the machine keeps no folder in memory
};

#if !defined(_WIN32)
TEST_F(BatchInMemory, OldFilesAreReplacedLinksKeptAndFoldersLeftAlone) {
  if (out_.empty()) GTEST_SKIP() << "no folder kept in memory here";
  const fs::path in = dir_ / "in";
  fs::create_directories(in);
  for (const char* name : {"old", "linked", "null", "folder", "bad"})
    write_file(in / (std::string(name) + ".deck"), read_file(kExample));
  write_file(in / "bad.deck", kMalformed);
  const fs::path target = dir_ / "target.txt";
  write_file(target, "keep me");
  write_file(out_ / "old.kw", "an old keyword file");
  // A link to a regular file is expected to be replaced by the keyword file itself.
  fs::create_symlink(target, out_ / "linked.kw");
  // A link to a device is expected to stay a link and be written through.
  fs::create_symlink("/dev/null", out_ / "null.kw");
  fs::create_directory(out_ / "folder.kw");
  write_file(out_ / "bad.kw", "an old keyword file of a deck that now fails");

  std::string expected;
  ConvertOptions lf;
  lf.line_ending = LineEnding::lf;
  ASSERT_TRUE(convert_file_to_text(kExample, expected, lf).ok());
  // The second round runs over the first round's outputs, checking that replacement holds when the
  // old files are already keyword files.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const CliRun r = run_cli({"convert", in.string(), "--out-dir", out_.string(), "-q"});
    // The run counts as failed because bad.deck fails and folder.kw cannot be created, even though
    // the other decks convert.
    EXPECT_EQ(r.code, kExitConversionFailed) << r.err;
    EXPECT_NE(r.err.find("folder.kw: cannot create keyword file: Is a directory"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(read_file(out_ / "old.kw"), expected);
    EXPECT_FALSE(fs::is_symlink(out_ / "linked.kw")) << "the link is replaced";
    EXPECT_EQ(read_file(out_ / "linked.kw"), expected);
    EXPECT_EQ(read_file(target), "keep me") << "never written through";
    EXPECT_TRUE(fs::is_symlink(out_ / "null.kw")) << "a link to a device is written through";
    EXPECT_TRUE(fs::is_directory(out_ / "folder.kw"));
    EXPECT_FALSE(fs::exists(out_ / "bad.kw")) << "a failed deck leaves no keyword file";
    // The regular files: no temporary file is left beside them.
    EXPECT_EQ(files_under(out_), (std::vector<std::string>{"linked.kw", "old.kw"}));
  }
}
#endif

}  // namespace
}  // namespace qalt2morv::cli
