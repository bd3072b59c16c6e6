// Adding notes, and the one way a note writes a value.
#include "core/note_log.hpp"

#include <charconv>

namespace qalt2morv {

namespace {

// A deck with any notes at all usually has a dozen or two: room for as many is made at the
// first, so that the notes are not moved to a larger vector again and again as they come.
constexpr std::size_t kNotesAtFirst = 32;
// Without notes asked for, only unrecognised ones are kept, seldom more than one or two.
constexpr std::size_t kUnrecognisedNotesAtFirst = 4;

// A note made in its place in the vector, its texts moved in once.
Note& new_note(ConversionState& s, NoteKind kind, int line) {
  if (s.notes.capacity() == 0)
    s.notes.reserve(s.collect_notes ? kNotesAtFirst : kUnrecognisedNotesAtFirst);
  Note& note = s.notes.emplace_back();
  note.kind = kind;
  note.line = line;
  if (s.notes_until_first_warning && is_warning_kind(kind)) s.collect_notes = false;
  return note;
}

// A whole value of fewer than six digits is shown by its digits as an integer, without the
// general shortest-form search. That is exact: the shortest form giving such a value back has
// no point, and no exponent either, for one ("1e+04") is never shorter than five digits and a
// tie goes to the plain form; and every whole number below 2^24 is a float of its own, so no
// other digits name it. Zero goes the general way, which keeps the sign of -0.
bool is_small_whole(float value) {
  if (!(value > -1e5f && value < 1e5f) || value == 0.0f) return false;
  return static_cast<float>(static_cast<int>(value)) == value;
}

}  // namespace

void add_note(ConversionState& s, NoteKind kind, int line, std::string found, std::string message,
              std::string field) {
  if (!s.collect_notes) return;
  Note& note = new_note(s, kind, line);
  if (!s.note_texts) return;
  note.found = std::move(found);
  note.message = std::move(message);
  note.field = std::move(field);
}

Note* note_to_fill(ConversionState& s, NoteKind kind, int line) {
  return s.collect_notes ? &new_note(s, kind, line) : nullptr;
}

bool noted_without_texts(ConversionState& s, NoteKind kind, int line) {
  if (!s.collect_notes) return true;
  if (s.note_texts) return false;
  new_note(s, kind, line);
  return true;
}

void add_unrecognised_note(ConversionState& s, int line, std::string found, std::string expected) {
  Note& note = new_note(s, NoteKind::unrecognised, line);
  note.found = std::move(found);
  note.expected = std::move(expected);
}

std::string shown_value(float value) {
  std::string text;
  append_shown_value(text, value);
  return text;
}

void append_shown_value(std::string& text, float value) {
  char digits[32];
  const auto end = is_small_whole(value)
                       ? std::to_chars(digits, digits + sizeof digits, static_cast<int>(value)).ptr
                       : std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

void append_whole(std::string& text, long long number) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  text.append(digits, end);
}

}  // namespace qalt2morv
