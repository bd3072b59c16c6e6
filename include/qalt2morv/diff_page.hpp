// A page of a diff: one self-contained HTML5 file with the two exchangers drawn side by side,
// the nozzles and belts whose entries changed marked on both, the deck lines that differ, and
// every change with the deck lines behind it.
#pragma once

#include <string>
#include <string_view>

#include "qalt2morv/diff.hpp"

namespace qalt2morv {

// name_a and name_b head the two sides (file names, as given). A side that has no keyword
// text (a deck that failed) is shown without a drawing.
std::string build_diff_page(const Diff& d, std::string_view name_a, std::string_view name_b);

}  // namespace qalt2morv
