/*
 * Keeps an entry's text and parses it once; blank or non-numeric text gets number 0.
 */
#include "report/drawing/written_number.hpp"

#include <utility>

#include "report/markup/page_text.hpp"

namespace qalt2morv::page {

WrittenNumber::WrittenNumber(std::string text) : written(std::move(text)) {
  is_number = parse_number(written, number);
  if (!is_number) number = 0.0;
}

}  // namespace qalt2morv::page
