// Cut notes: a value the deck wrote partly outside the columns its field reads is read as
// what stands inside them (deck line 40 "        0.75" reads columns 1 to 11 and gives 0.7).
#include "deck/cut_notes.hpp"

#include <string>

#include "core/note_log.hpp"

namespace qalt2morv::deck {

namespace {

// What the loader skipped past column 90 of deck line k, or null for a line within 90.
const std::string* skipped_past_90(const ConversionState& s, int k) {
  for (const auto& [line, rest] : s.long_lines) {
    if (line == k) return &rest;
  }
  return nullptr;
}

}  // namespace

void note_cut_beside_long_lines(ConversionState& s, int k, StepKind kind) {
  const bool past_90 = skipped_past_90(s, k) != nullptr;
  // A line that went on past column 90 gets its note whatever stands within the columns read.
  if (!past_90 && blank_after_field(s, k, kind)) return;
  note_text_not_read(s, k, kind, past_90);
}

void note_unit_letter_line_cut(ConversionState& s) {
  if (skipped_past_90(s, 1) == nullptr) return;
  add_note(s, NoteKind::cut, 1, "",
           "columns 91 on are not read: the line goes on past column 90, where the deck is cut");
}

}  // namespace qalt2morv::deck
