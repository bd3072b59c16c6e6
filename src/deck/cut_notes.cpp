// Cut notes: a value the deck wrote partly outside the columns its field reads is read as
// what stands inside them (deck line 40 "        0.75" reads columns 1 to 11 and gives 0.7).
#include "deck/cut_notes.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/note_log.hpp"
#include "deck/field_kinds.hpp"

namespace qalt2morv::deck {

namespace {

constexpr int kTextColumns40 = 40;
constexpr int kTextColumns80 = 80;

// What the loader skipped past column 90 of deck line k, or null for a line within 90.
const std::string* skipped_past_90(const ConversionState& s, int k) {
  for (const auto& [line, rest] : s.long_lines) {
    if (line == k) return &rest;
  }
  return nullptr;
}

// The first column (from 1) of a decimal point in columns 1 to 40, 0 for none.
int point_column(const DeckLine& line) {
  const auto end = line.begin() + kTextColumns40;
  const auto it = std::find(line.begin(), end, '.');
  return it == end ? 0 : static_cast<int>(it - line.begin()) + 1;
}

std::string columns_text(const DeckLine& line, int from) {
  auto first = line.begin() + from;
  auto last = line.end();
  while (first < last && *first == ' ') ++first;
  while (last > first && last[-1] == ' ') --last;
  return std::string(first, last);
}

// Most lines hold nothing right of the columns their field reads: that is settled by one
// comparison with a blank line, before any text of a note is made.
bool blank_from(const DeckLine& line, int from) {
  const auto at = static_cast<std::size_t>(from);
  return std::memcmp(line.data() + at, kBlankLine.data() + at, line.size() - at) == 0;
}

bool search_copy_holds_point(const ConversionState& s) {
  return std::memchr(s.search_copy.c.data(), '.', s.search_copy.c.size()) != nullptr;
}

// The columns 1 to N a field of this kind reads (a tolerant line: by its search copy).
int columns_read(const ConversionState& s, StepKind kind) {
  switch (kind) {
    case StepKind::text40:
      return kTextColumns40;
    case StepKind::text80:
      return kTextColumns80;
    case StepKind::integer:
      return kIntegerColumns;
    case StepKind::real:
      return kRealColumns;
    default:
      return search_copy_holds_point(s) ? kRealColumns : kIntegerColumns;
  }
}

// How a kind reads a line; the words are made into a message only for a line that gets a note.
struct Reading {
  int columns = 0;          // the columns 1 to columns the kind reads
  const char* how = "";     // "a real field reads columns 1 to 11"
  int switching_point = 0;  // the column of a point right of column 11 that chose the real rule
};

Reading reading_of(const ConversionState& s, const DeckLine& line, StepKind kind) {
  switch (kind) {
    case StepKind::text40:
      return {kTextColumns40, "a text field reads columns 1 to 40"};
    case StepKind::text80:
      return {kTextColumns80, "a text field reads columns 1 to 80"};
    case StepKind::integer:
      return {kIntegerColumns, "an integer field reads columns 1 to 9"};
    case StepKind::real:
      return {kRealColumns, "a real field reads columns 1 to 11"};
    default:
      break;
  }
  // A tolerant line is a real when its search copy holds a point, else a whole number.
  if (!search_copy_holds_point(s)) {
    return {kIntegerColumns, "with no decimal point it is a whole number read from columns 1 to 9"};
  }
  const int at = point_column(line);
  if (at > kRealColumns) return {kRealColumns, "", at};
  return {kRealColumns, "with a decimal point it is a real read from columns 1 to 11"};
}

std::string how_it_reads(const Reading& r) {
  if (r.switching_point == 0) return r.how;
  return "the decimal point in column " + std::to_string(r.switching_point) +
         " makes it a real, read from columns 1 to 11 with five implied decimals";
}

}  // namespace

bool reads_a_line(StepKind kind) { return kind != StepKind::rule && kind != StepKind::record_rule; }

void note_cut(ConversionState& s, int k, StepKind kind) {
  if (!has_line(s, k)) return;
  const std::string* past_90 = s.long_lines.empty() ? nullptr : skipped_past_90(s, k);
  if (s.line_place[static_cast<std::size_t>(k - 1)] == 0 && past_90 == nullptr) return;
  const DeckLine& line = line_of(s, k);
  // A line that went on past column 90 gets its note whatever stands within the columns read.
  if (past_90 == nullptr && blank_from(line, columns_read(s, kind))) return;
  const Reading r = reading_of(s, line, kind);
  std::string ignored = columns_text(line, r.columns);
  if (ignored.empty() && past_90 == nullptr) return;
  std::string message =
      "columns " + std::to_string(r.columns + 1) + " on are not read: " + how_it_reads(r);
  // A note quotes no more of a line than the 90 columns the conversion reads, so that it says
  // the same of a deck file and of the same deck on standard input (which keeps no more); what
  // stood further right is only said to be there.
  if (past_90 != nullptr) message += "; the line goes on past column 90, where the deck is cut";
  // Lines 53 and 54 are read twice: text both reads leave is noted once.
  const bool noted_already = !s.notes.empty() && s.notes.back().kind == NoteKind::cut &&
                             s.notes.back().line == k && s.notes.back().found == ignored;
  if (noted_already) return;
  add_note(s, NoteKind::cut, k, std::move(ignored), std::move(message));
}

void note_unit_letter_line_cut(ConversionState& s) {
  const std::string* past_90 = s.long_lines.empty() ? nullptr : skipped_past_90(s, 1);
  if (past_90 == nullptr) return;
  add_note(s, NoteKind::cut, 1, "",
           "columns 91 on are not read: the line goes on past column 90, where the deck is cut");
}

}  // namespace qalt2morv::deck
