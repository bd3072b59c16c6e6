// The deck lines two decks hold differently, as the loader reads them.
#pragma once

#include <string_view>
#include <vector>

#include "qalt2morv/diff.hpp"

namespace qalt2morv {

// Every line (from 1 to the longer deck's line count) whose stored text differs or which one
// deck lacks, ascending, with the field the conversion reads from it.
std::vector<DeckLineChange> compare_deck_lines(std::string_view deck_a, std::string_view deck_b);

}  // namespace qalt2morv
