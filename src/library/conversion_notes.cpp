// Notes from the conversion state into the C++ interface's ConversionNote.
#include "library/conversion_notes.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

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

// The field each deck line fills, by line: looked up for every note, so made once.
std::string_view field_of_line(int line) {
  static const std::vector<std::string_view> kFields = [] {
    std::vector<std::string_view> fields;
    for (const DeckLineField& f : deck_layout()) {
      const auto at = static_cast<std::size_t>(f.line);
      if (fields.size() <= at) fields.resize(at + 1);
      fields[at] = f.name;
    }
    return fields;
  }();
  const auto at = static_cast<std::size_t>(line);
  return line >= 0 && at < kFields.size() ? kFields[at] : std::string_view();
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

// Filled in place in the result: a note's texts are moved once, from the conversion's note.
void fill_public_note(ConversionNote& c, Note& n) {
  c.line = n.line;
  c.kind = n.kind;
  c.severity = severity_of(c.kind);
  // A note on the deck as a whole names no field.
  const bool whole_deck = n.kind == NoteKind::not_a_deck || n.kind == NoteKind::short_deck;
  if (!n.field.empty()) {
    c.field = std::move(n.field);
  } else if (!whole_deck) {
    c.field = field_of_line(n.line);
  }
  c.message = n.kind == NoteKind::unrecognised && n.message.empty() ? unrecognised_message(n)
                                                                    : std::move(n.message);
  c.found = std::move(n.found);
  c.expected = std::move(n.expected);
}

// Notes sorted by line by their keys alone, (line, place in the conversion's order): no two
// keys are equal, so any sort of them keeps the notes of one line in the order they were
// made, and no note is moved to sort them.
std::vector<std::uint64_t> deck_line_order(const std::vector<Note>& notes) {
  std::vector<std::uint64_t> keys;
  keys.reserve(notes.size());
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // The sign bit flipped orders the lines as unsigned numbers as they order as ints.
    const std::uint64_t line = static_cast<std::uint32_t>(notes[i].line) ^ 0x80000000u;
    keys.push_back(line << 32 | i);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace

std::vector<ConversionNote> public_notes(std::vector<Note> notes) {
  std::vector<ConversionNote> out;
  out.reserve(notes.size());
  // The decoding notes most lines in order; the defaults and capped counts found later stand
  // among them.
  const auto by_line = [](const Note& a, const Note& b) { return a.line < b.line; };
  if (std::is_sorted(notes.begin(), notes.end(), by_line)) {
    for (Note& n : notes) fill_public_note(out.emplace_back(), n);
  } else {
    for (const std::uint64_t key : deck_line_order(notes))
      fill_public_note(out.emplace_back(), notes[static_cast<std::uint32_t>(key)]);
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
