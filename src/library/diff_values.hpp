// Comparing two values of a keyword file as the host reads them, and naming a list entry by
// the slot it describes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qalt2morv {

// The same value: the same text, or two numbers within the relative tolerance (a blank list
// entry is the number 0); a tagged entry "1.500000,F" is the same when its number is and its
// tag is the same.
bool same_value(std::string_view a, std::string_view b, double tolerance);

// The slot a list's entry `index` (from 0) stands for: "A" to "O" in the nozzle lists, "A" to
// "C" in the dome lists, the entry's number from 1 in any other list.
std::string slot_name(std::string_view key, std::size_t index);

}  // namespace qalt2morv
