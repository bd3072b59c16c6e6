// The manifests' hash: the published xxHash64 values, and the same digest however the bytes
// arrive (a deck larger than the batch reads whole is hashed a chunk at a time).
#include "content_hash.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qalt2morv::cli {
namespace {

TEST(ContentHash, GivesTheKnownDigests) {
  const struct {
    std::string bytes;
    const char* hex;
  } cases[] = {
      {"", "ef46db3751d8e999"},
      {"a", "d24ec4f1a98c6e5b"},
      {"abc", "44bc2cf5ad770999"},
      // 39 bytes: one 32-byte step, then a word's worth and the last bytes one by one.
      {"Nobody inspects the spammish repetition", "fbcea83c8a378bf1"},
  };
  for (const auto& c : cases) EXPECT_EQ(content_hash_hex(c.bytes), c.hex) << '"' << c.bytes << '"';
}

TEST(ContentHash, DigestDoesNotDependOnHowTheBytesArrive) {
  std::string bytes;
  for (int i = 0; i < 200; ++i) bytes += static_cast<char>(i * 7 + 3);
  const std::string whole = content_hash_hex(bytes);
  for (std::size_t piece : {1u, 3u, 8u, 31u, 32u, 33u, 64u, 199u}) {
    ContentHash h;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
      h.add(std::string_view(bytes).substr(at, piece));
    EXPECT_EQ(h.hex(), whole) << "pieces of " << piece;
  }
  std::string changed = bytes;
  changed[150] ^= 1;
  EXPECT_NE(content_hash_hex(changed), whole);
}

}  // namespace
}  // namespace qalt2morv::cli
