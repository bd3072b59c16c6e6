// Temporary file names: a later batch reads whose they are from them.
#include "library/temporary_file.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "qalt2morv/convert.hpp"

namespace qalt2morv {
namespace {

// A batch that finds a temporary file later reads the writer's process id right after the
// prefix, in hex, to tell whether it may still be writing: every digit in its place.
TEST(TemporaryFileName, NamesTheFolderAndTheWriterInHex) {
  const std::string prefix = kTemporaryFilePrefix;
  struct Case {
    const char* path;
    unsigned long long writer;
    std::uint32_t stamp;
    unsigned attempt;
    std::string expected;
  };
  const Case cases[] = {
      {"out/E-101.kw", 0x1448, 0xa5ee2a52, 0, "out/" + prefix + "1448-a5ee2a52-0"},
      {"E-101.kw", 0, 0, 0, prefix + "0-0-0"},  // a bare name: the working folder
      {"/a/b/c.kw", 0x7ffffff0, 0xffffffff, 99, "/a/b/" + prefix + "7ffffff0-ffffffff-63"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(temporary_file_name(c.path, c.writer, c.stamp, c.attempt), c.expected) << c.path;
  }
}

// The stamp tells threads and ticks apart, and the longest name a 32-bit process id and the
// last attempt give stays within the 39 characters a directory entry holds in place.
TEST(TemporaryFileName, StampsApartAndStaysShort) {
  std::set<std::uint32_t> stamps;
  for (unsigned long long thread : {0x1ULL, 0x7f3a5c2e1700ULL, 0x7f3a5c2e1800ULL})
    for (unsigned long long tick = 1700000000000000000ULL; tick < 1700000000000001000ULL; ++tick)
      stamps.insert(temporary_stamp(thread, tick));
  EXPECT_EQ(stamps.size(), 3000u);
  const std::string longest = temporary_file_name("E-101.kw", 0xffffffffULL, 0xffffffff, 99);
  EXPECT_LE(longest.size(), 39u) << longest;
}

}  // namespace
}  // namespace qalt2morv
