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

// The last column (from 1) holding anything but a blank, 0 for a blank line.
int last_text_column(const DeckLine& line) {
  int last = kDeckColumns;
  while (last > 0 && line[static_cast<std::size_t>(last - 1)] == ' ') --last;
  return last;
}

bool has_text_past_90(const ConversionState& s, int k) {
  for (const auto& [line, rest] : s.long_lines) {
    if (line == k) return true;
  }
  return false;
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

// The first byte within the stored 90 columns that no deck text holds (line 0: none).
SkippedByte first_stored_stray_byte(const ConversionState& s) {
  if (!s.may_hold_stray_byte) return {};
  for (int k = 1; k <= s.line_count; ++k) {
    if (s.line_place[static_cast<std::size_t>(k - 1)] == 0) continue;
    const DeckLine& line = line_of(s, k);
    if (!holds_control_byte(line)) continue;
    const int last = last_text_column(line);
    for (int c = 0; c < last; ++c) {
      const auto byte = static_cast<unsigned char>(line[static_cast<std::size_t>(c)]);
      if (!holds_no_deck_text(byte)) continue;
      const bool file_end_mark =
          byte == kDosEndOfFile && k == s.line_count && c == last - 1 && !has_text_past_90(s, k);
      if (file_end_mark) continue;
      return SkippedByte{k, static_cast<unsigned long long>(c) + 1, byte, false};
    }
  }
  return {};
}

bool is_file_end_mark(const ConversionState& s, const SkippedByte& b) {
  return b.byte == kDosEndOfFile && b.line == s.line_count && !b.text_follows;
}

// The first byte no deck text holds, in the stored columns or in those skipped past 90.
void note_stray_byte(ConversionState& s) {
  SkippedByte first = first_stored_stray_byte(s);
  const SkippedByte& past_90 = s.stray_past_90;
  if (past_90.line != 0 && !is_file_end_mark(s, past_90) &&
      (first.line == 0 || past_90.line < first.line))
    first = past_90;
  if (first.line == 0) return;
  char shown[8];
  std::snprintf(shown, sizeof shown, "0x%02X", first.byte);
  add_note(s, NoteKind::not_a_deck, first.line, shown,
           "byte " + std::string(shown) + " in column " + std::to_string(first.column) +
               ": no deck text holds it, so this file is not a deck");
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
