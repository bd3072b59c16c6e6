// Notes on the deck as a whole, taken as the loader read it (before the leading-blank shift):
// a file that is no deck, and a deck that ends before line 499.
#pragma once

#include "core/conversion_state.hpp"
#include "core/deck_format.hpp"

namespace qalt2morv::deck {

// The last deck line the conversion reads: a deck that ends earlier leaves the rest empty.
inline constexpr int kLastReadLine = kLastDecodedLine;

// An old editor's end mark: deck text holds it only as the file's very last byte.
inline constexpr unsigned char kDosEndOfFile = 0x1a;

// NUL, DEL and the control bytes other than tab and CR: no deck text holds them (an LF ends
// the line before it is looked at).
inline bool holds_no_deck_text(unsigned char c) {
  return (c < 0x20 && c != '\t' && c != '\r') || c == 0x7f;
}

// A not_a_deck note when the deck holds no line or a byte no deck text holds (NUL and the
// control bytes other than tab and CR; 0x1A only as the very last byte), naming the first
// such line and column; a short_deck note when the deck ends before line 499.
void note_deck_shape(ConversionState& s);

}  // namespace qalt2morv::deck
