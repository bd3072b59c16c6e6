// Capped notes for the nozzle counts of deck lines 451 to 454: the layout places at most so
// many nozzles of a kind, whatever the deck asks for.
#pragma once

#include "core/conversion_state.hpp"

namespace qalt2morv::mechanical {

// One capped note per count line whose value the shell's pattern did not place as given.
void note_capped_nozzle_counts(ConversionState& s);

}  // namespace qalt2morv::mechanical
