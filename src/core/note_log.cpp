// Adding notes, and the one way a note writes a value.
#include "core/note_log.hpp"

#include <charconv>

namespace qalt2morv {

void add_note(ConversionState& s, NoteKind kind, int line, std::string found, std::string message,
              std::string field) {
  if (!s.collect_notes) return;
  s.notes.push_back(Note{line, std::move(found), {}, kind, std::move(message), std::move(field)});
}

std::string shown_value(float value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

}  // namespace qalt2morv
