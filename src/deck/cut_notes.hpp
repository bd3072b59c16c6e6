// Text on a deck line that the line's field kind does not read: right of a field's columns,
// past column 90, or a decimal point right of column 11 that made a tolerant line a real.
#pragma once

#include <cstddef>
#include <cstring>

#include "core/conversion_state.hpp"
#include "deck/cut_note_text.hpp"
#include "deck/deck_steps.hpp"
#include "deck/field_kinds.hpp"

namespace qalt2morv::deck {

// A cut note for deck line k of a deck some of whose lines went on past column 90.
void note_cut_beside_long_lines(ConversionState& s, int k, StepKind kind);

// Whether a blank-padded line holds nothing right of column from: one comparison with a blank
// line, before any text of a note is made.
inline bool blank_from(const DeckLine& line, int from) {
  const auto at = static_cast<std::size_t>(from);
  return std::memcmp(line.data() + at, kBlankLine.data() + at, line.size() - at) == 0;
}

// Whether deck line k (which the deck has) holds nothing right of the columns kind reads: an
// empty line, a line the loader copied no further, or blanks there.
inline bool blank_after_field(const ConversionState& s, int k, StepKind kind) {
  const std::size_t place = s.line_place[static_cast<std::size_t>(k - 1)];
  if (place == 0) return true;
  // Most lines that hold text end within column 9, which every kind reads: such a line needs
  // no look at its kind (a tolerant one's search copy) at all.
  static_assert(kIntegerColumns <= kRealColumns && kIntegerColumns <= kTextColumns40);
  if (s.blank_from_column[place] <= kIntegerColumns) return true;
  const int from = columns_read(s, kind);
  return s.blank_from_column[place] <= from || blank_from(s.lines[place], from);
}

// After deck line k was read by kind: a cut note when it held text that kind ignores. The
// decoding runs this for every line it reads, and most are empty or hold nothing right of
// their field: inline, such a line is passed without a call.
inline void note_cut(ConversionState& s, int k, StepKind kind) {
  if (!has_line(s, k)) return;
  if (!s.long_lines.empty()) {
    note_cut_beside_long_lines(s, k, kind);
    return;
  }
  if (!blank_after_field(s, k, kind)) note_text_not_read(s, k, kind, false);
}

// Deck line 1 is read for its unit letter, by no field kind: a cut note when it goes on past
// column 90.
void note_unit_letter_line_cut(ConversionState& s);

// True for the step kinds that read a deck line into a field.
inline bool reads_a_line(StepKind kind) {
  return kind != StepKind::rule && kind != StepKind::record_rule;
}

}  // namespace qalt2morv::deck
