// Whether the file is a deck at all, and whether it is whole. An empty file, random bytes or a
// program converts like a deck of empty lines, into records of defaults: only these notes
// tell such a file from a deck.
#include "deck/deck_shape_notes.hpp"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/note_log.hpp"
#include "deck/field_kinds.hpp"

namespace qalt2morv::deck {

namespace {

constexpr char kDosEndOfFile = '\x1a';  // an old editor's end mark, only as the last byte

bool is_stray_byte(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\r') || c == 0x7f; }

// The last column (from 1) holding anything but a blank, 0 for a blank line.
int last_text_column(const DeckLine& line) {
  int last = kDeckColumns;
  while (last > 0 && line[static_cast<std::size_t>(last - 1)] == ' ') --last;
  return last;
}

// Whether the line holds any byte below a blank, or DEL. Tabs and CRs count too, so a line
// that holds one is looked at byte by byte; the others, nearly every line of every deck, are
// passed over in one sweep without a jump per byte.
bool holds_control_byte(const DeckLine& line) {
  unsigned char any = 0;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    any |= static_cast<unsigned char>((byte < 0x20) | (byte == 0x7f));
  }
  return any != 0;
}

bool note_stray_byte(ConversionState& s) {
  if (!s.may_hold_stray_byte) return false;
  for (int k = 1; k <= s.line_count; ++k) {
    if (s.line_place[static_cast<std::size_t>(k - 1)] == 0) continue;
    const DeckLine& line = line_of(s, k);
    if (!holds_control_byte(line)) continue;
    const int last = last_text_column(line);
    for (int c = 0; c < last; ++c) {
      const auto byte = static_cast<unsigned char>(line[static_cast<std::size_t>(c)]);
      if (!is_stray_byte(byte)) continue;
      if (byte == static_cast<unsigned char>(kDosEndOfFile) && k == s.line_count && c == last - 1)
        continue;
      char shown[8];
      std::snprintf(shown, sizeof shown, "0x%02X", byte);
      add_note(s, NoteKind::not_a_deck, k, shown,
               "byte " + std::string(shown) + " in column " + std::to_string(c + 1) +
                   ": no deck text holds it, so this file is not a deck");
      return true;
    }
  }
  return false;
}

bool holds_lone_cr(const ConversionState& s) {
  for (int place = 1; place < s.places_used; ++place) {
    const DeckLine& line = s.lines[static_cast<std::size_t>(place)];
    if (std::memchr(line.data(), '\r', line.size()) != nullptr) return true;
  }
  return false;
}

}  // namespace

void note_deck_shape(ConversionState& s) {
  if (s.line_count == 0) {
    add_note(s, NoteKind::not_a_deck, 1, "", "the deck holds no line");
    return;
  }
  note_stray_byte(s);
  if (s.line_count >= kLastReadLine) return;
  std::string message = "the deck ends at line " + std::to_string(s.line_count) + ", so lines " +
                        std::to_string(s.line_count + 1) +
                        " to 499 read as empty or keep their defaults";
  if (holds_lone_cr(s)) message += " (its lines end in CR alone, which ends no deck line)";
  add_note(s, NoteKind::short_deck, s.line_count + 1, "", std::move(message));
}

}  // namespace qalt2morv::deck
