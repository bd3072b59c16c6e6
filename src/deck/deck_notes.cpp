// Notes on the deck, showing the text as the deck holds it.
#include "deck/deck_notes.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "deck/field_kinds.hpp"

namespace qalt2morv::deck {

// Eight columns at a time while they are all blanks, as most columns right of a value are: a
// word of eight blanks is the same whatever the byte order, so the comparison is exact.
std::size_t text_end(const DeckLine& line, std::size_t from, std::size_t to) {
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020u;
  std::size_t end = to;
  while (end >= from + sizeof kEightBlanks) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, line.data() + end - sizeof eight, sizeof eight);
    if (eight != kEightBlanks) break;
    end -= sizeof eight;
  }
  while (end > from && line[end - 1] == ' ') --end;
  return end;
}

std::string shown_columns(const ConversionState& s, int k, int columns) {
  const DeckLine& line = line_of(s, k);
  const std::size_t end =
      text_end(line, 0, std::min(static_cast<std::size_t>(columns), line.size()));
  return std::string(line.data(), end);
}

void note_line(ConversionState& s, int k, int columns, std::string_view expected) {
  if (!has_line(s, k)) return;
  if (!s.unrecognised_words) {
    add_unrecognised_note(s, k, {}, {});
    return;
  }
  add_unrecognised_note(s, k, shown_columns(s, k, columns), std::string(expected));
}

std::string default_message(const ConversionState& s, int k, float value, std::size_t room_after) {
  const DeckLine& line = line_of(s, k);
  const bool empty = text_end(line, 0, kTextFieldColumns) == 0;
  std::string message;
  // The longest start, "the deck has no line 499; default " and a value, fits within 64.
  message.reserve(64 + room_after);
  message += has_line(s, k) ? "deck line " : "the deck has no line ";
  append_whole(message, k);
  if (has_line(s, k)) message += empty ? " is empty" : " reads 0";
  message += "; default ";
  append_shown_value(message, value);
  message += ' ';
  return message;
}

void add_default_note(ConversionState& s, int k, std::string message, std::string field) {
  add_note(s, NoteKind::default_value, k, shown_columns(s, k, kTextFieldColumns),
           std::move(message), std::move(field));
}

void note_default(ConversionState& s, int k, float value, std::string_view from,
                  std::string field) {
  if (noted_without_texts(s, NoteKind::default_value, k)) return;
  std::string message = default_message(s, k, value, from.size());
  message += from;
  add_default_note(s, k, std::move(message), std::move(field));
}

}  // namespace qalt2morv::deck
