/*
 * Looks up the text of a deck line by its number from 1, checked against the loaded lines.
 */
#include "report/deck_text_lines.hpp"

namespace qalt2morv::page {

std::string_view deck_line_text(const std::vector<std::string>& lines, int line) {
  if (line < 1 || static_cast<std::size_t>(line) > lines.size()) return {};
  return lines[static_cast<std::size_t>(line) - 1];
}

}  // namespace qalt2morv::page
