// What an explanation writes into each deck line, from how the conversion reads that line:
// every line is emptied and set to "7"; a line read as a number is also set to "-7", and to
// "99999" when read as an integer field or "99999." when read as a real or tolerant real.
#pragma once

#include <string_view>
#include <vector>

#include "core/conversion_state.hpp"
#include "core/deck_format.hpp"

namespace qalt2morv {

// Deck lines beyond this one are not decoded as fields: explanations vary lines 1 to 499.
inline constexpr int kLastExplainedLine = kLastDecodedLine;

struct LineReading {
  bool read = false;          // the loader or a decoding step reads the line
  bool feeds_record = false;  // one of its reads fills a field that some record carries
  bool as_integer = false;
  bool as_real = false;
  bool as_tolerant = false;
  bool as_text = false;
};

// How deck line `line` (1 to 499) is read.
const LineReading& line_reading(int line);

// The texts that replace deck line `line` in turn, the empty one first.
const std::vector<std::string_view>& line_probes(int line);

// A deck line holding just `text`, blank-padded as the loader stores it.
DeckLine probe_line(std::string_view text);

// A deck line as the store holds it after the leading-blank shift that deck line 1 decides
// (0, 1 or 2 columns): columns 1 to 80 move left, those the move frees keep their characters.
DeckLine shifted_as_stored(DeckLine line, int shift);

// True when every read of line `line` takes `stored` (as the store holds it) without a
// malformed field.
bool reads_cleanly(const DeckLine& stored, int line);

// True when every read of deck line `line` gives the same value from a as from b (both as
// the store holds them): a number written another way, such as 0 for an empty line. False
// for a line read as text, or when either is malformed.
bool read_alike(const DeckLine& a, const DeckLine& b, int line);

}  // namespace qalt2morv
