// Notes from the conversion state into the C++ interface's ConversionNote.
#include "library/conversion_notes.hpp"

#include <algorithm>
#include <string_view>

#include "core/note_log.hpp"
#include "qalt2morv/deck_layout.hpp"

namespace qalt2morv {

const char* note_kind_name(NoteKind kind) {
  switch (kind) {
    case NoteKind::unrecognised:
      return "unrecognised";
    case NoteKind::not_a_deck:
      return "not_a_deck";
    case NoteKind::short_deck:
      return "short_deck";
    case NoteKind::cut:
      return "cut";
    case NoteKind::capped:
      return "capped";
    case NoteKind::default_value:
      return "default";
  }
  return "unrecognised";
}

const char* note_severity_name(NoteSeverity severity) {
  return severity == NoteSeverity::info ? "info" : "warning";
}

NoteSeverity severity_of(NoteKind kind) {
  return is_warning_kind(kind) ? NoteSeverity::warning : NoteSeverity::info;
}

namespace {

// The field deck line `line` fills, or nothing.
std::string_view field_of_line(int line) {
  const DeckLineField* f = deck_line_field(line);
  return f != nullptr ? f->name : std::string_view();
}

std::string unrecognised_message(const Note& n) {
  constexpr std::string_view kNotRecognised = "\" not recognised";
  constexpr std::string_view kMayHold = "; the line may hold ";
  std::string message;
  message.reserve(1 + n.found.size() + kNotRecognised.size() + kMayHold.size() + n.expected.size());
  message += '"';
  message += n.found;
  message += kNotRecognised;
  if (!n.expected.empty()) {
    message += kMayHold;
    message += n.expected;
  }
  return message;
}

// What the conversion left for the giving out: the severity, the field of the line and the
// message of an unrecognised note.
void complete_note(ConversionNote& n) {
  n.severity = severity_of(n.kind);
  // A note on the deck as a whole names no field.
  const bool whole_deck = n.kind == NoteKind::not_a_deck || n.kind == NoteKind::short_deck;
  // The name made as a string of its own and moved in: assigned from the view, it would go the
  // string's general replacing way, measurably the longer one for a string still empty.
  if (n.field.empty() && !whole_deck) n.field = std::string(field_of_line(n.line));
  if (n.kind == NoteKind::unrecognised && n.message.empty()) n.message = unrecognised_message(n);
}

// Deck-line order, the notes of one line kept in the order they were made. The decoding makes
// most notes in line order; only the few found later (defaults, capped counts) are moved back
// to their line, so an insertion of each in its place moves little and needs no more room.
void put_in_deck_line_order(std::vector<ConversionNote>& notes) {
  const auto by_line = [](const ConversionNote& a, const ConversionNote& b) {
    return a.line < b.line;
  };
  for (auto next = notes.begin(); next != notes.end(); ++next) {
    if (next == notes.begin() || !by_line(*next, *(next - 1))) continue;
    const auto place = std::upper_bound(notes.begin(), next, *next, by_line);
    ConversionNote moved = std::move(*next);
    std::move_backward(place, next, next + 1);
    *place = std::move(moved);
  }
}

}  // namespace

std::vector<ConversionNote> public_notes(std::vector<Note> notes) {
  for (ConversionNote& n : notes) complete_note(n);
  put_in_deck_line_order(notes);
  return notes;
}

std::vector<ConversionNote> notes_without_texts(std::vector<Note> notes) {
  for (ConversionNote& n : notes) {
    n.severity = severity_of(n.kind);
    // Made whatever the caller wants: an unrecognised note's words, a cut note's found.
    n.found.clear();
    n.expected.clear();
  }
  put_in_deck_line_order(notes);
  return notes;
}

std::vector<ConversionNote> bare_notes(std::vector<Note> notes) {
  for (ConversionNote& n : notes) n.severity = severity_of(n.kind);
  return notes;
}

std::string warnings_text(const ConvertResult& r) {
  std::string text;
  for (const ConversionNote& n : r.notes) {
    if (!n.is_warning()) continue;
    if (!text.empty()) text += "; ";
    text += "line " + std::to_string(n.line);
    if (!n.field.empty()) text += " (" + n.field + ")";
    text += ": " + n.message;
  }
  return text;
}

void withhold_if_warned(ConvertResult& r, std::string& keyword_text) {
  if (!r.ok() || r.warning_count() == 0) return;
  keyword_text.clear();
  r.withheld = true;
  for (const ConversionNote& n : r.notes) {
    if (n.is_warning()) {
      r.line = n.line;
      break;
    }
  }
  r.message = "not converted, the deck has warnings: " + warnings_text(r);
}

}  // namespace qalt2morv
