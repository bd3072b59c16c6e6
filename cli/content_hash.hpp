// The hash the output folders' manifests keep of a deck's and an output's bytes: xxHash64
// (seed 0), whose four independent lanes take 32 bytes a step. The earlier byte-at-a-time hash
// waited on one multiplication per byte: a tenth of a batch's time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qalt2morv::cli {

// Takes the bytes in pieces of any size; the digest equals that of the bytes taken whole.
class ContentHash {
 public:
  void add(std::string_view bytes);
  std::uint64_t digest() const;
  // The digest as 16 lower-case hex digits, as the manifests write it.
  std::string hex() const;

 private:
  std::uint64_t lanes_[4] = {0x9E3779B185EBCA87ULL + 0xC2B2AE3D27D4EB4FULL, 0xC2B2AE3D27D4EB4FULL,
                             0, 0 - 0x9E3779B185EBCA87ULL};
  unsigned char pending_[32] = {};  // bytes of an unfinished 32-byte step
  std::size_t pending_size_ = 0;
  std::uint64_t total_ = 0;
};

// The hex digest of bytes taken whole.
std::string content_hash_hex(std::string_view bytes);

}  // namespace qalt2morv::cli
