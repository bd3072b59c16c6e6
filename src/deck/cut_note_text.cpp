// What a cut note says: the text the field kind left unread, and how the kind reads the line.
#include "deck/cut_note_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "core/note_log.hpp"
#include "deck/deck_notes.hpp"
#include "deck/field_kinds.hpp"

namespace qalt2morv::deck {

namespace {

// The first column (from 1) of a decimal point in columns 1 to 40, 0 for none.
int point_column(const DeckLine& line) {
  const auto end = line.begin() + kTextColumns40;
  const auto it = std::find(line.begin(), end, '.');
  return it == end ? 0 : static_cast<int>(it - line.begin()) + 1;
}

// The columns right of from, leading and trailing blanks dropped.
std::string_view columns_text(const DeckLine& line, int from) {
  const std::size_t end = text_end(line, static_cast<std::size_t>(from), line.size());
  std::size_t first = static_cast<std::size_t>(from);
  while (first < end && line[first] == ' ') ++first;
  return std::string_view(line.data() + first, end - first);
}

// How a kind reads a line; the words are made into a message only for a line that gets a note.
struct Reading {
  int columns = 0;          // the columns 1 to columns the kind reads
  std::string_view how;     // "a real field reads columns 1 to 11"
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
  if (at > kRealColumns) return {kRealColumns, {}, at};
  return {kRealColumns, "with a decimal point it is a real read from columns 1 to 11"};
}

constexpr std::string_view kNotReadFrom = "columns ";
constexpr std::string_view kNotRead = " on are not read: ";
constexpr std::string_view kPointBefore = "the decimal point in column ";
constexpr std::string_view kPointAfter =
    " makes it a real, read from columns 1 to 11 with five implied decimals";
constexpr std::string_view kPastColumn90 =
    "; the line goes on past column 90, where the deck is cut";
// The longest message a cut note gets: each column number has two digits.
constexpr std::size_t kLongestCutMessage = kNotReadFrom.size() + 2 + kNotRead.size() +
                                           kPointBefore.size() + 2 + kPointAfter.size() +
                                           kPastColumn90.size();

// A cut note's message put together in place, its longest form known, and made a string
// once: no string grows on the way. Never written past its end, should the words outgrow it.
// The string keeps room for the longest message: measured, the dozen or so messages of a
// deck in blocks of one size cost the allocator less than blocks cut to each length.
class CutMessage {
 public:
  void add(std::string_view words) {
    const std::size_t n = std::min(words.size(), text_.size() - size_);
    std::copy_n(words.data(), n, text_.data() + size_);
    size_ += n;
  }
  void add(int column) {
    const auto [end, error] =
        std::to_chars(text_.data() + size_, text_.data() + text_.size(), column);
    if (error == std::errc()) size_ = static_cast<std::size_t>(end - text_.data());
  }
  std::string text() const {
    std::string text;
    text.reserve(text_.size());
    text.append(text_.data(), size_);
    return text;
  }

 private:
  std::array<char, kLongestCutMessage> text_;
  std::size_t size_ = 0;
};

// "columns 12 on are not read: a real field reads columns 1 to 11".
std::string cut_message(const Reading& r, bool past_90) {
  CutMessage message;
  message.add(kNotReadFrom);
  message.add(r.columns + 1);
  message.add(kNotRead);
  if (r.switching_point == 0) {
    message.add(r.how);
  } else {
    message.add(kPointBefore);
    message.add(r.switching_point);
    message.add(kPointAfter);
  }
  // A note quotes no more of a line than the 90 columns the conversion reads, so that it says
  // the same of a deck file and of the same deck on standard input (which keeps no more); what
  // stood further right is only said to be there.
  if (past_90) message.add(kPastColumn90);
  return message.text();
}

// Lines 53 and 54 are read twice: text both reads leave is noted once.
bool noted_already(const ConversionState& s, int k, std::string_view ignored) {
  return !s.notes.empty() && s.notes.back().kind == NoteKind::cut && s.notes.back().line == k &&
         s.notes.back().found == ignored;
}

}  // namespace

void note_text_not_read(ConversionState& s, int k, StepKind kind, bool past_90) {
  const DeckLine& line = line_of(s, k);
  const Reading r = reading_of(s, line, kind);
  const std::string_view ignored = columns_text(line, r.columns);
  if (ignored.empty() && !past_90) return;
  if (noted_already(s, k, ignored)) return;
  Note* note = note_to_fill(s, NoteKind::cut, k);
  if (note == nullptr) return;
  note->found = ignored;  // kept without texts too: the second read of a line compares it
  if (s.note_texts) note->message = cut_message(r, past_90);
}

}  // namespace qalt2morv::deck
