// How a field kind reads a deck line, and the words of a cut note. The words stand apart from
// the check every line read gets, so that the check stays small: they are made only for a line
// that holds text its kind does not read.
#pragma once

#include <cstring>

#include "core/conversion_state.hpp"
#include "deck/deck_steps.hpp"

namespace qalt2morv::deck {

inline constexpr int kTextColumns40 = 40;
inline constexpr int kTextColumns80 = 80;

inline bool search_copy_holds_point(const ConversionState& s) {
  return std::memchr(s.search_copy.c.data(), '.', s.search_copy.c.size()) != nullptr;
}

// The columns 1 to N a field of this kind reads (a tolerant line: by its search copy).
inline int columns_read(const ConversionState& s, StepKind kind) {
  switch (kind) {
    case StepKind::text40:
      return kTextColumns40;
    case StepKind::text80:
      return kTextColumns80;
    case StepKind::integer:
      return kIntegerColumns;
    case StepKind::real:
      return kRealColumns;
    default:
      return search_copy_holds_point(s) ? kRealColumns : kIntegerColumns;
  }
}

// A cut note on deck line k, read by kind, when it holds text right of the columns the kind
// reads or (past_90) went on past column 90; none when the same text was just noted.
void note_text_not_read(ConversionState& s, int k, StepKind kind, bool past_90);

}  // namespace qalt2morv::deck
