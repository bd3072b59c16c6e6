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

// True when every read of line `line` takes `text` without a malformed field.
bool probe_reads_cleanly(std::string_view text, int line);

// True when every read of deck line `line` gives the same value from a as from b (both
// read as they stand, without a leading-blank shift): a number written another way, such
// as 0 for an empty line. False for a line read as text, or when either is malformed.
bool read_alike(const DeckLine& a, const DeckLine& b, int line);

}  // namespace qalt2morv
