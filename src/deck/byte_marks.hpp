// Eight deck bytes at a time: a word copied from the deck as it lies, with the high bit of
// each byte that passes a test set and every other bit clear, exactly (no borrow marks a
// byte beside a match, as the quicker test for a zero byte does).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace qalt2morv::deck {

using Word = std::uint64_t;
inline constexpr int kWordBytes = sizeof(Word);

// The word of the bytes from p, as memory holds them.
inline Word load_word(const char* p) {
  Word word = 0;
  std::memcpy(&word, p, kWordBytes);
  return word;
}

constexpr Word every_byte(unsigned char byte) { return Word{byte} * 0x0101010101010101ULL; }

// The bytes in which word and pattern differ. After the xor such a byte is nonzero: adding
// 0x7f to its low seven bits sets its high bit unless they are all zero, and cannot carry into
// the next byte; or-ing the byte itself adds its own high bit.
inline Word marks_of_differing_bytes(Word word, Word pattern) {
  constexpr Word kLowBits = 0x7f7f7f7f7f7f7f7fULL;
  const Word x = word ^ pattern;
  return (((x & kLowBits) + kLowBits) | x) & ~kLowBits;
}

// The bytes other than `byte`.
inline Word marks_of_other_bytes(Word word, unsigned char byte) {
  return marks_of_differing_bytes(word, every_byte(byte));
}

inline Word marks_of_byte(Word word, unsigned char byte) {
  constexpr Word kHighBits = 0x8080808080808080ULL;
  return marks_of_other_bytes(word, byte) ^ kHighBits;
}

// The first n bytes of a word (0 <= n < 8), as memory holds them, all bits set.
constexpr Word first_bytes(int n) {
  const Word low = (Word{1} << (8 * n)) - 1;
  return std::endian::native == std::endian::little ? low : ~(~Word{0} >> (8 * n));
}

// Which end of the word holds the first byte depends on the machine.
inline int first_marked_byte(Word marks) {
  if constexpr (std::endian::native == std::endian::little) {
    return std::countr_zero(marks) / 8;
  } else {
    return std::countl_zero(marks) / 8;
  }
}

inline int last_marked_byte(Word marks) {
  if constexpr (std::endian::native == std::endian::little) {
    return (63 - std::countl_zero(marks)) / 8;
  } else {
    return (63 - std::countr_zero(marks)) / 8;
  }
}

}  // namespace qalt2morv::deck
