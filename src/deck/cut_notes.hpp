// Text on a deck line that the line's field kind does not read: right of a field's columns,
// past column 90, or a decimal point right of column 11 that made a tolerant line a real.
#pragma once

#include "core/conversion_state.hpp"
#include "deck/deck_steps.hpp"

namespace qalt2morv::deck {

// After deck line k was read by kind: a cut note when it held text that kind ignores.
void note_cut(ConversionState& s, int k, StepKind kind);

// Deck line 1 is read for its unit letter, by no field kind: a cut note when it goes on past
// column 90.
void note_unit_letter_line_cut(ConversionState& s);

// True for the step kinds that read a deck line into a field.
bool reads_a_line(StepKind kind);

}  // namespace qalt2morv::deck
