// Notes from the conversion state into the C++ interface's ConversionNote.
#include "library/conversion_notes.hpp"

#include <algorithm>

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
  return kind == NoteKind::default_value ? NoteSeverity::info : NoteSeverity::warning;
}

namespace {

std::string field_of_line(int line) {
  const DeckLineField* f = deck_line_field(line);
  return f != nullptr ? std::string(f->name) : std::string();
}

std::string unrecognised_message(const Note& n) {
  std::string message = "\"" + n.found + "\" not recognised";
  if (!n.expected.empty()) message += "; the line may hold " + n.expected;
  return message;
}

}  // namespace

std::vector<ConversionNote> public_notes(std::vector<Note> notes) {
  // The decoding notes its lines in order, so the sort (and its buffer) is seldom needed.
  const auto by_line = [](const Note& a, const Note& b) { return a.line < b.line; };
  if (!std::is_sorted(notes.begin(), notes.end(), by_line))
    std::stable_sort(notes.begin(), notes.end(), by_line);
  std::vector<ConversionNote> out;
  out.reserve(notes.size());
  for (Note& n : notes) {
    ConversionNote c;
    c.line = n.line;
    c.kind = n.kind;
    c.severity = severity_of(c.kind);
    // A note on the deck as a whole names no field.
    const bool whole_deck = n.kind == NoteKind::not_a_deck || n.kind == NoteKind::short_deck;
    c.field = !n.field.empty() ? std::move(n.field) : whole_deck ? "" : field_of_line(n.line);
    c.message = n.kind == NoteKind::unrecognised && n.message.empty() ? unrecognised_message(n)
                                                                      : std::move(n.message);
    c.found = std::move(n.found);
    c.expected = std::move(n.expected);
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<ConversionNote> bare_notes(std::vector<Note> notes) {
  std::vector<ConversionNote> out;
  out.reserve(notes.size());
  for (Note& n : notes) {
    out.emplace_back(n.line, std::move(n.found), std::move(n.expected));
    out.back().kind = n.kind;
    out.back().severity = severity_of(n.kind);
  }
  return out;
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
