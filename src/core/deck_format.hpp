// The deck file's format in numbers: how much of a file is read, how wide a line is, the
// fixed columns of each field kind, and which lines the conversion decodes. Every other file
// takes these from here.
#pragma once

#include <cstddef>

namespace qalt2morv {

// A deck line is read up to column 90; what stands further right is not read.
inline constexpr int kDeckColumns = 90;
// At most 1000 lines are read; lines past the 1000th are ignored.
inline constexpr int kDeckMaxLines = 1000;
// A deck whose 1000th line has not ended after this many bytes is not a deck (a device that
// never ends, such as /dev/zero).
inline constexpr unsigned long long kMaxDeckBytes = 1ULL << 30;

// Line 1 holds the unit letter; lines 2 to 499 are decoded in line order; nothing past 499 is
// used.
inline constexpr int kUnitLetterLine = 1;
inline constexpr int kFirstDecodedLine = 2;
inline constexpr int kLastDecodedLine = 499;

// The columns each field kind reads, from column 1: a real field (F11.5), an integer field
// (I9), and the widest text field.
inline constexpr int kRealColumns = 11;
inline constexpr int kIntegerColumns = 9;
inline constexpr int kTextFieldColumns = 40;

}  // namespace qalt2morv
