// UTF-8 as file names and messages need it: which bytes form a character, so that a name is
// shown as it is where it is UTF-8 and escaped byte by byte where it is not.
#pragma once

#include <cstddef>
#include <string_view>

namespace qalt2morv {

// The length of the UTF-8 sequence that starts at text[i] (shortest form, a scalar value: no
// surrogate, at most U+10FFFF), or 0 when the bytes there are not one. i < text.size().
std::size_t utf8_sequence(std::string_view text, std::size_t i);

// True when the whole of text is such sequences.
bool is_utf8(std::string_view text);

}  // namespace qalt2morv
