// Notes on the deck, showing the text as the deck holds it.
#include "deck/deck_notes.hpp"

#include <algorithm>

#include "deck/field_kinds.hpp"

namespace qalt2morv::deck {

std::string shown_columns(const ConversionState& s, int k, int columns) {
  const DeckLine& line = line_of(s, k);
  std::size_t end = std::min(static_cast<std::size_t>(columns), line.size());
  while (end > 0 && line[end - 1] == ' ') --end;
  return std::string(line.data(), end);
}

void note_line(ConversionState& s, int k, int columns, std::string_view expected) {
  if (!has_line(s, k)) return;
  s.notes.push_back(
      Note{k, shown_columns(s, k, columns), std::string(expected), NoteKind::unrecognised, {}, {}});
}

void note_default(ConversionState& s, int k, float value, std::string_view from,
                  std::string field) {
  if (!s.collect_notes) return;
  std::string held = shown_columns(s, k, kTextFieldColumns);
  std::string message = has_line(s, k)
                            ? (held.empty() ? "deck line " + std::to_string(k) + " is empty"
                                            : "deck line " + std::to_string(k) + " reads 0")
                            : "the deck has no line " + std::to_string(k);
  message += "; default " + shown_value(value) + " " + std::string(from);
  add_note(s, NoteKind::default_value, k, std::move(held), std::move(message), std::move(field));
}

}  // namespace qalt2morv::deck
