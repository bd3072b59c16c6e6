// xxHash64 with seed 0. Words are read little-endian byte by byte, so the digest is the same on
// every platform (the compilers make one load of it where the machine is little-endian).
#include "content_hash.hpp"

#include <cstring>

namespace qalt2morv::cli {

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ULL;

// Every call here passes r between 1 and 63 (31, 1, 7, 12, 18, 27, 23, 11), so neither shift is by
// 64.
constexpr std::uint64_t rotate_left(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

// Builds the word from p[7] down, leaving p[0] in the least significant byte.
std::uint64_t read64(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::uint64_t read32(const unsigned char* p) {
  return std::uint64_t{p[0]} | std::uint64_t{p[1]} << 8 | std::uint64_t{p[2]} << 16 |
         std::uint64_t{p[3]} << 24;
}

// One lane step, with all arithmetic wrapping modulo 2^64.
std::uint64_t lane_round(std::uint64_t lane, std::uint64_t word) {
  return rotate_left(lane + word * kPrime2, 31) * kPrime1;
}

// Runs one more round on the lane, then folds it into the combined hash.
std::uint64_t merge_lane(std::uint64_t h, std::uint64_t lane) {
  return (h ^ lane_round(0, lane)) * kPrime1 + kPrime4;
}

void take_step(std::uint64_t (&lanes)[4], const unsigned char* p) {
  for (int i = 0; i < 4; ++i) lanes[i] = lane_round(lanes[i], read64(p + 8 * i));
}

}  // namespace

// New bytes first top up the pending buffer left by the last call. Only whole 32-byte blocks reach
// the lanes, so pieces of any size hash the same as the whole.
void ContentHash::add(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  total_ += n;
  if (pending_size_ > 0) {
    // take is the smaller of n and the free space. For example, 20 pending plus 30 new takes 12,
    // steps once, and leaves 18 pending.
    const std::size_t take = n < 32 - pending_size_ ? n : 32 - pending_size_;
    std::memcpy(pending_ + pending_size_, p, take);
    pending_size_ += take;
    p += take;
    n -= take;
    // Still short of 32 bytes: all the input is buffered and there is nothing more to do.
    if (pending_size_ < 32) return;
    take_step(lanes_, pending_);
    pending_size_ = 0;
  }
  // Whole blocks are stepped straight from the input without copying.
  for (; n >= 32; p += 32, n -= 32) take_step(lanes_, p);
  if (n > 0) std::memcpy(pending_, p, n);
  pending_size_ = n;
}

// Works only on locals, so add may still follow and digest can be called any number of times.
std::uint64_t ContentHash::digest() const {
  std::uint64_t h;
  // total_, not pending_size_, shows whether the lanes were used. For example, 40 bytes leave 8
  // pending but one step was taken.
  if (total_ >= 32) {
    h = rotate_left(lanes_[0], 1) + rotate_left(lanes_[1], 7) + rotate_left(lanes_[2], 12) +
        rotate_left(lanes_[3], 18);
    for (const std::uint64_t lane : lanes_) h = merge_lane(h, lane);
  } else {
    h = kPrime5;  // too short for a step: the lanes were never used
  }
  // Mixes in the length, so inputs that differ only in trailing bytes still hash apart.
  h += total_;
  const unsigned char* p = pending_;
  std::size_t n = pending_size_;
  // The 0 to 31 leftover bytes are taken as 8-byte words, then at most one 4-byte word, then
  // single bytes. For example, 13 leftover bytes are 8, 4 and 1.
  for (; n >= 8; p += 8, n -= 8)
    h = rotate_left(h ^ lane_round(0, read64(p)), 27) * kPrime1 + kPrime4;
  if (n >= 4) {
    h = rotate_left(h ^ read32(p) * kPrime1, 23) * kPrime2 + kPrime3;
    p += 4;
    n -= 4;
  }
  for (; n > 0; ++p, --n) h = rotate_left(h ^ *p * kPrime5, 11) * kPrime1;
  // The final shifts and multiplies spread every input bit across the result.
  h ^= h >> 33;
  h *= kPrime2;
  h ^= h >> 29;
  h *= kPrime3;
  h ^= h >> 32;
  return h;
}

std::string ContentHash::hex() const {
  const std::uint64_t h = digest();
  // Writes the most significant nibble first, zero-padded to 16 digits.
  std::string text(16, '0');
  for (int i = 0; i < 16; ++i)
    text[static_cast<std::size_t>(i)] = "0123456789abcdef"[(h >> (60 - 4 * i)) & 0xF];
  return text;
}

std::string content_hash_hex(std::string_view bytes) {
  ContentHash h;
  h.add(bytes);
  return h.hex();
}

}  // namespace qalt2morv::cli
