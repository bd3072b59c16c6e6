// The keyword file on disk: written under a temporary name and renamed into place, so that
// the output path never holds part of one, with threads writing into the same folder at once.
#include "library/output_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "qalt2morv/convert.hpp"
#include "qalt2morv/output_file.hpp"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace qalt2morv {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class OutputFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           (std::string("qalt2morv_output_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

constexpr OldFileStep kOldFileSteps[] = {OldFileStep::removed_first,
                                         OldFileStep::replaced_by_rename};

TEST_F(OutputFile, ReplacesAnOldFileAndLeavesNoTemporary) {
  for (const OldFileStep step : kOldFileSteps) {
    const fs::path out = dir_ / "e101.kw";
    write_file(out, "a much longer old keyword file than the new one");
    EXPECT_EQ(OutputPath(out.string().c_str()).write("new", "keyword file", nullptr, step), "");
    EXPECT_EQ(read_file(out), "new");
    EXPECT_EQ(names_in(dir_), std::vector<std::string>{"e101.kw"});
  }
}

#if !defined(_WIN32)
// Replaced by the rename alone, the old keyword file stays until the new one takes its place:
// one who looks at the path while it is rewritten again and again finds a file every time.
TEST_F(OutputFile, ReplacedByTheRenameTheOldFileIsThereUntilTheNewOneIs) {
  const fs::path out = dir_ / "e101.kw";
  write_file(out, "old");
  std::atomic<bool> done{false};
  std::atomic<long> looks{0};
  std::atomic<long> missing{0};
  std::thread looker([&] {
    struct stat st {};
    while (!done.load()) {
      if (::lstat(out.c_str(), &st) != 0) missing.fetch_add(1);
      looks.fetch_add(1);
    }
  });
  std::string cause;
  for (int i = 0; i < 1000 && cause.empty(); ++i) {
    cause = OutputPath(out.c_str())
                .write("keyword file " + std::to_string(i), "keyword file", nullptr,
                       OldFileStep::replaced_by_rename);
  }
  done.store(true);
  looker.join();
  EXPECT_EQ(cause, "");
  EXPECT_GT(looks.load(), 0);
  EXPECT_EQ(missing.load(), 0) << "of " << looks.load() << " looks";
  EXPECT_EQ(read_file(out), "keyword file 999");
  EXPECT_EQ(names_in(dir_), std::vector<std::string>{"e101.kw"});
}

// The mount points the system lists with their file system's type, as /proc/self/mounts
// shows them (a point holding a blank is written with an escape, and left out here).
std::vector<std::pair<std::string, std::string>> mounts() {
  std::vector<std::pair<std::string, std::string>> all;
  std::ifstream in("/proc/self/mounts");
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string device, point, type;
    if (fields >> device >> point >> type && point.find('\\') == std::string::npos)
      all.emplace_back(point, type);
  }
  return all;
}

TEST(FolderKeptInMemory, SaysSoForTmpfsAndRamfsOnly) {
  const auto all = mounts();
  if (all.empty()) GTEST_SKIP() << "no mount list here";
  int looked = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto& [point, type] = all[i];
    const bool in_memory = type == "tmpfs" || type == "ramfs";
    const bool on_disk = type == "ext4" || type == "xfs" || type == "btrfs" || type == "overlay";
    if (!in_memory && !on_disk) continue;
    // A later mount over the same point, or over a folder above it, hides this one.
    const bool hidden = std::any_of(
        all.begin() + static_cast<std::ptrdiff_t>(i) + 1, all.end(), [&](const auto& later) {
          const std::string above = later.first == "/" ? "/" : later.first + "/";
          return later.first == point || point.rfind(above, 0) == 0;
        });
    if (hidden) continue;
    EXPECT_EQ(folder_kept_in_memory(point), in_memory) << point << " (" << type << ")";
    ++looked;
  }
  EXPECT_GT(looked, 0);
  EXPECT_FALSE(folder_kept_in_memory("/no/such/folder/here"));
}
#endif

TEST_F(OutputFile, FailuresLeaveNothingAndSayWhy) {
  fs::create_directories(dir_ / "a_directory");
  struct Case {
    const char* name;
    fs::path path;
    const char* cause;
  };
  const Case cases[] = {
      {"missing folder", dir_ / "no_such" / "e101.kw",
       "cannot create keyword file: No such file or directory"},
      {"a directory", dir_ / "a_directory", "cannot create keyword file: Is a directory"},
  };
  for (const auto& c : cases) {
    const std::string cause = write_keyword_file(c.path.string().c_str(), "text");
#if defined(_WIN32)
    EXPECT_EQ(cause.rfind("cannot create keyword file: ", 0), 0u)
        << c.name << ": " << cause;  // the C run time's words
#else
    EXPECT_EQ(cause, c.cause) << c.name;
#endif
  }
  EXPECT_EQ(names_in(dir_), std::vector<std::string>{"a_directory"});
  EXPECT_TRUE(fs::is_empty(dir_ / "a_directory"));
}

TEST_F(OutputFile, ThreadsWritingIntoOneFolderEachGetTheirOwnTemporary) {
  constexpr int kThreads = 4;
  constexpr int kFiles = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < kFiles; ++i) {
        const std::string name = std::to_string(t) + "-" + std::to_string(i);
        // Every thread also rewrites one shared name: the last rename wins, whole.
        const std::string text(static_cast<std::size_t>(1000 + i), static_cast<char>('a' + t));
        write_keyword_file((dir_ / (name + ".kw")).string().c_str(), text);
        write_keyword_file((dir_ / "shared.kw").string().c_str(),
                           std::string(5000, static_cast<char>('a' + t)));
      }
    });
  }
  for (auto& th : threads) th.join();
  const auto names = names_in(dir_);
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kThreads * kFiles + 1));
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kFiles; ++i) {
      const std::string name = std::to_string(t) + "-" + std::to_string(i) + ".kw";
      const std::string text(static_cast<std::size_t>(1000 + i), static_cast<char>('a' + t));
      EXPECT_EQ(read_file(dir_ / name), text) << name;
    }
  }
  const std::string shared = read_file(dir_ / "shared.kw");
  ASSERT_EQ(shared.size(), 5000u);
  EXPECT_EQ(shared, std::string(5000, shared[0]));
}

TEST_F(OutputFile, DeckTextToFileKeepsTheFileContract) {
  std::ifstream in(QALT2MORV_EXAMPLES_DIR "/aes_crude_preheat.deck", std::ios::binary);
  const std::string deck((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string expected;
  ASSERT_TRUE(convert_text(deck, expected).ok());
  const fs::path out = dir_ / "e101.kw";
  write_file(out, "old");
  ASSERT_TRUE(convert_text_to_file(deck, out.string()).ok());
  EXPECT_EQ(read_file(out), expected);
  EXPECT_EQ(names_in(dir_), std::vector<std::string>{"e101.kw"}) << "the old file replaced";

  const ConvertResult bad =
      convert_text_to_file("U\n" + std::string(146, '\n') + "12a4\n", out.string());
  EXPECT_EQ(bad.status, Status::deck_malformed);
  EXPECT_EQ(bad.line, 148);
  EXPECT_FALSE(fs::exists(out)) << "the old keyword file is gone and no new one written";
  EXPECT_TRUE(names_in(dir_).empty()) << "no temporary file is left behind either";

  EXPECT_EQ(convert_text_to_file(deck, "").status, Status::output_failed);
  EXPECT_EQ(convert_text_to_file(deck, (dir_ / "no_such" / "x.kw").string()).status,
            Status::output_failed);
#if !defined(_WIN32)
  const fs::path target = dir_ / "target.txt";
  write_file(target, "keep me");
  fs::create_symlink(target, out);
  ASSERT_TRUE(convert_text_to_file(deck, out.string()).ok());
  EXPECT_FALSE(fs::is_symlink(out));
  EXPECT_EQ(read_file(target), "keep me");
  EXPECT_EQ(read_file(out), expected);
  if (fs::exists("/dev/null")) {
    EXPECT_TRUE(convert_text_to_file(deck, "/dev/null").ok());
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
  }
  EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"e101.kw", "target.txt"}));
#endif
}

// A keyword file path that leads to the deck itself is refused before anything is written or
// removed, whatever the deck holds; a symbolic link to the deck is only a link and is replaced.
TEST_F(OutputFile, APathToTheDeckItselfIsRefusedAndTheDeckKept) {
  const std::string example = read_file(QALT2MORV_EXAMPLES_DIR "/aes_crude_preheat.deck");
  const std::string malformed = "U\n" + std::string(146, '\n') + "12a4\n";
  struct Case {
    const char* name;
    std::string deck_bytes;
    bool hard_link;      // the output is a second name of the deck's file
    bool through_link;   // the output names the deck through a linked folder
    bool symbolic_link;  // the output is a symbolic link to the deck
    bool refused;
  };
  const Case cases[] = {
    {"same path", example, false, false, false, true},
    {"same path, malformed deck", malformed, false, false, false, true},
#if !defined(_WIN32)
    {"hard link", example, true, false, false, true},
    {"linked folder", malformed, false, true, false, true},
    {"symbolic link", example, false, false, true, false},
#endif
  };
  for (const auto& c : cases) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path deck = dir_ / "e101.deck";
    write_file(deck, c.deck_bytes);
    fs::path out = deck;
    if (c.hard_link) fs::create_hard_link(deck, out = dir_ / "e101.kw");
    if (c.symbolic_link) fs::create_symlink(deck, out = dir_ / "e101.kw");
    if (c.through_link) {
      fs::create_directory_symlink(dir_, dir_ / "linked");
      out = dir_ / "linked" / "e101.deck";
    }
    const ConvertResult r = convert_file(deck.string(), out.string());
    if (c.refused) {
      EXPECT_EQ(r.status, Status::output_failed) << c.name;
      EXPECT_EQ(r.message, "the keyword file path names the deck itself") << c.name;
    } else {
      EXPECT_TRUE(r.ok()) << c.name << ": " << r.message;
      EXPECT_FALSE(fs::is_symlink(out)) << c.name;
    }
    EXPECT_EQ(read_file(deck), c.deck_bytes) << c.name << ": the deck is untouched";
  }
}

#if !defined(_WIN32)
// The one writer (every file the library and the command line write) on what may stand at the
// path: a link to a regular file is replaced, never written through; a link to a device, or a
// descriptor's name, is written through; the deck is refused; a folder is never removed.
TEST_F(OutputFile, TheOneWriterKeepsTheKeywordFileRulesForEveryPath) {
  struct Case {
    const char* name;
    std::string what_is_there;  // "link to file", "link to null", "dangling link", "folder",
                                // "deck", "file", "fd link"
    bool ok;
    const char* cause_part;  // in the cause when !ok
  };
  const Case cases[] = {
      {"nothing", "", true, ""},
      {"an old file", "file", true, ""},
      {"link to a regular file", "link to file", true, ""},
      {"dangling link", "dangling link", true, ""},
      {"link to /dev/null", "link to null", true, ""},
      {"descriptor name", "fd link", true, ""},
      {"an empty folder", "folder", false, "cannot create JSON file: Is a directory"},
      {"the deck", "deck", false, "the JSON file path names the deck itself"},
  };
  for (const OldFileStep step : kOldFileSteps) {
    for (const auto& c : cases) {
      SCOPED_TRACE(step == OldFileStep::removed_first ? "removed first" : "replaced by the rename");
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      const fs::path target = dir_ / "target.txt";
      const fs::path deck = dir_ / "e101.deck";
      write_file(target, "keep me");
      write_file(deck, "U\n");
      fs::path out = dir_ / "e101.json";
      int fd = -1;
      if (c.what_is_there == "file") write_file(out, "old");
      if (c.what_is_there == "link to file") fs::create_symlink(target, out);
      if (c.what_is_there == "dangling link") fs::create_symlink(dir_ / "nothing", out);
      if (c.what_is_there == "link to null") fs::create_symlink("/dev/null", out);
      if (c.what_is_there == "folder") fs::create_directory(out);
      if (c.what_is_there == "deck") out = deck;
      if (c.what_is_there == "fd link") {
        // A descriptor of this process open on a regular file: its /proc name is written
        // through (as a shell's "> /dev/fd/N" is), not replaced.
        fd = ::open(target.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        out = "/proc/self/fd/" + std::to_string(fd);
      }
      FileStamp written;
      const std::string cause =
          write_output_file(out.string(), "{}\n", "JSON file", deck.string(), {}, written, step);
      if (fd >= 0) ::close(fd);
      if (c.ok) {
        EXPECT_EQ(cause, "") << c.name;
      } else {
        EXPECT_NE(cause.find(c.cause_part), std::string::npos) << c.name << ": " << cause;
      }
      EXPECT_EQ(read_file(deck), "U\n") << c.name;
      if (c.what_is_there == "fd link") {
        EXPECT_EQ(read_file(target), "{}\n") << c.name;
        continue;
      }
      EXPECT_EQ(read_file(target), "keep me") << c.name << ": never written through";
      if (c.what_is_there == "link to null") {
        EXPECT_TRUE(fs::is_symlink(out)) << c.name << ": the link stays";
      } else if (c.what_is_there == "folder") {
        EXPECT_TRUE(fs::is_directory(out)) << c.name << ": never removed";
      } else if (c.ok) {
        EXPECT_FALSE(fs::is_symlink(out)) << c.name;
        EXPECT_EQ(read_file(out), "{}\n") << c.name;
      }
    }
  }
}

// A read-only folder: the new file cannot be made and the old one cannot be removed; the cause
// says both. Run as a user other than root (root may write anywhere): a child process takes
// the user "nobody" when the test runs as root.
TEST_F(OutputFile, AnOldFileThatCannotBeRemovedIsNamedInTheCause) {
  const fs::path folder = dir_ / "read-only";
  fs::create_directories(folder);
  const fs::path out = folder / "e101.kw";
  write_file(out, "old");
  ::chmod(folder.c_str(), 0555);
  ::chmod(dir_.c_str(), 0755);
  const std::string deck = read_file(QALT2MORV_EXAMPLES_DIR "/aes_crude_preheat.deck");
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe_fds[0]);
    if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(2);
    const std::string cause = write_output_file(out.string(), "new");
    const ConvertResult r = convert_text_to_file(deck, out.string());
    // A deck that fails leaves no keyword file, or says that the old one is still there.
    const ConvertResult bad =
        convert_text_to_file("U\n" + std::string(146, '\n') + "12a4\n", out.string());
    const std::string both = cause + "\n" + r.message + "\n" + bad.message;
    if (::write(pipe_fds[1], both.data(), both.size()) < 0) ::_exit(3);
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  std::string both;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
    both.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(folder.c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string expected =
      "cannot create keyword file: Permission denied; the old keyword file could not be removed: "
      "Permission denied";
  EXPECT_EQ(both, expected + "\n" + expected + "\n" +
                      "line 148 (reserved_148, feeds no record): \"12a4\" is not a number: \"a\" "
                      "in column 3; the old keyword file could not be removed: Permission denied");
  EXPECT_EQ(read_file(out), "old");
}
#endif

}  // namespace
}  // namespace qalt2morv
