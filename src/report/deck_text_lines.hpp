// A deck's lines as the loader keeps them, each without its trailing blanks: the texts the
// page quotes beside deck line numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qalt2morv::page {

// The text of deck line `line` (from 1), or empty when the deck is shorter.
std::string_view deck_line_text(const std::vector<std::string>& lines, int line);

}  // namespace qalt2morv::page
