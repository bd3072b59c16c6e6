// The deck loader: lines into the store, then the normalisation that deck line 1 decides
// (leading-blank shift, star prefix) and its unit letter.
#include "deck/deck_loader.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "deck/byte_marks.hpp"
#include "deck/deck_shape_notes.hpp"

namespace qalt2morv::deck {

namespace {
constexpr int kShiftedColumns = 80;  // the leading-blank shift moves columns 1 to 80 only
constexpr int kUnitLetterWidth = 8;
}  // namespace

DeckLine& stored_line(ConversionState& s, int index) {
  auto& place = s.line_place[static_cast<std::size_t>(index)];
  if (place == 0) {
    place = static_cast<std::uint16_t>(s.places_used++);
    s.lines[place].fill(' ');
  }
  s.blank_from_column[place] = kDeckColumns;  // written by the caller: its length not known
  return s.lines[place];
}

namespace {

constexpr std::size_t kShownPast90 = 40;  // how far past column 90 a cut note looks for text

// The first byte of a skipped piece that no deck text holds. A 0x1A may yet be the file's end
// mark, so after one the rest of its line is looked at for anything but blanks.
void look_for_stray_byte(SkippedByte& stray, int line, unsigned long long first_column,
                         const char* rest, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(rest[i]);
    if (stray.line == 0) {
      if (holds_no_deck_text(c)) stray = SkippedByte{line, first_column + i, c, false};
      continue;
    }
    // A later line ends the file after the mark anyway, so it needs no look.
    if (stray.line != line || stray.byte != kDosEndOfFile || stray.text_follows) return;
    if (c != ' ') stray.text_follows = true;
  }
}

// Only for the notes: a piece of deck line `line` skipped past column 90, from first_column.
// The store keeps none of it; every byte is looked at for the not_a_deck note, and the cut
// note, which says that the line went on (without quoting it), learns whether it held text.
void note_past_column_90(ConversionState& s, int line, unsigned long long first_column,
                         const char* rest, std::size_t length) {
  if (!s.collect_notes) return;
  look_for_stray_byte(s.stray_past_90, line, first_column, rest, length);
  if (!s.long_lines.empty() && s.long_lines.back().first == line) return;  // shown already
  std::size_t first = 0;
  while (first < length && rest[first] == ' ') ++first;
  if (first == length) return;
  std::size_t end = length - first < kShownPast90 ? length : first + kShownPast90;
  while (end > first && rest[end - 1] == ' ') --end;
  s.long_lines.emplace_back(line, std::string(rest + first, end - first));
}

constexpr unsigned long long kFirstSkippedColumn = kDeckColumns + 1;

}  // namespace

void LineSplitter::append(const char* text, std::size_t length) {
  if (length == 0) return;
  in_line_ = true;
  std::size_t n = 0;
  if (column_ < kDeckColumns) {
    DeckLine& line = stored_line(s_, s_.line_count);
    const std::size_t room = static_cast<std::size_t>(kDeckColumns - column_);
    n = length < room ? length : room;
    std::memcpy(line.data() + column_, text, n);
    column_ += static_cast<int>(n);
    if (n < length) column_ = kDeckColumns + 1;  // columns beyond 90 are skipped
  }
  if (n < length) {
    // The rest of a long line may come in several pieces.
    note_past_column_90(s_, s_.line_count + 1, kFirstSkippedColumn + skipped_, text + n,
                        length - n);
    skipped_ += length - n;
  }
}

void LineSplitter::end_line() {
  // A stored line was blank-filled when it got its place; an empty line has none.
  ++s_.line_count;
  column_ = 0;
  skipped_ = 0;
  in_line_ = false;
  pending_cr_ = false;
  if (s_.line_count == kDeckMaxLines) full_ = true;
}

namespace {

constexpr std::size_t kShortLine = 16;  // most deck lines of text are no longer
constexpr char kBlanks[kShortLine + 1] = "                ";

// The first LF in [p, end), a word at a time while a word remains; nullptr when none.
const char* find_line_feed(const char* p, const char* end) {
  for (; end - p >= kWordBytes; p += kWordBytes) {
    const Word marks = marks_of_byte(load_word(p), '\n');
    if (marks != 0) return p + first_marked_byte(marks);
  }
  for (; p < end; ++p) {
    if (*p == '\n') return p;
  }
  return nullptr;
}

// Whether the line from `line` is an empty one that a CR ends before its LF.
bool is_empty_crlf_line(const char* line, const char* end) {
  return *line == '\r' && end - line >= 2 && line[1] == '\n';
}

// How many empty lines follow one another from `line`, up to a word's worth: lines ended by an
// LF alone (`width` 1), or by CR LF (`width` 2). The first is known to be one.
int empty_lines_ahead(const char* line, const char* end, Word pattern, int width) {
  if (end - line < kWordBytes) return 1;
  const Word differing = marks_of_differing_bytes(load_word(line), pattern);
  return (differing == 0 ? kWordBytes : first_marked_byte(differing)) / width;
}

Word every_crlf() {
  Word pattern = 0;
  std::memcpy(&pattern, "\r\n\r\n\r\n\r\n", kWordBytes);
  return pattern;
}

// Stores deck line index + 1, the bytes from line up to its LF (a line with text, maybe only a
// CR before the LF's own), at the first free place next; returns the first free place after it.
int store_line(ConversionState& s, int index, const char* line, const char* lf, const char* end,
               int next) {
  const auto at = static_cast<std::size_t>(index);
  std::size_t length = static_cast<std::size_t>(lf - line);
  if (lf[-1] == '\r') --length;  // a CR before the LF is not part of it
  if (length <= kShortLine && line + kShortLine <= end) {
    // A fixed copy, whatever the length: what followed the line is blanked again.
    char* place = s.lines[static_cast<std::size_t>(next)].data();
    std::memset(place, ' ', kDeckColumns);
    std::memcpy(place, line, kShortLine);
    std::memcpy(place + length, kBlanks, kShortLine);
    s.line_place[at] = static_cast<std::uint16_t>(next);
    s.blank_from_column[static_cast<std::size_t>(next)] = static_cast<std::uint8_t>(length);
    return next + 1;
  }
  s.places_used = next;
  DeckLine& stored = stored_line(s, index);
  const std::size_t copied = length < kDeckColumns ? length : kDeckColumns;
  std::memcpy(stored.data(), line, copied);
  s.blank_from_column[s.line_place[at]] = static_cast<std::uint8_t>(copied);
  if (length > kDeckColumns)
    note_past_column_90(s, index + 1, kFirstSkippedColumn, line + kDeckColumns,
                        length - kDeckColumns);
  return s.places_used;
}

}  // namespace

const char* LineSplitter::store_whole_lines(const char* p, const char* end) {
  ConversionState& s = s_;
  int count = s.line_count;
  int next = s.places_used;
  const char* line = p;
  const Word crlf_lines = every_crlf();
  while (count < kDeckMaxLines && line < end) {
    // Most deck lines are empty, and come in runs (the fields a deck leaves unused): a look at
    // the next word passes as many of them as it holds, up to the 1000th line. They need no
    // place, as every line the store has not reached reads the blank place 0.
    if (*line == '\n') {
      const int n =
          std::min(empty_lines_ahead(line, end, every_byte('\n'), 1), kDeckMaxLines - count);
      count += n;
      line += n;
      continue;
    }
    if (is_empty_crlf_line(line, end)) {
      const int n = std::min(empty_lines_ahead(line, end, crlf_lines, 2), kDeckMaxLines - count);
      count += n;
      line += 2 * n;
      continue;
    }
    const char* const lf = find_line_feed(line, end);
    if (lf == nullptr) break;  // the line goes on in the next piece, or is the last one
    next = store_line(s, count++, line, lf, end, next);
    line = lf + 1;
  }
  s.line_count = count;
  s.places_used = next;
  if (count == kDeckMaxLines) full_ = true;
  return line;
}

namespace {

// Whether the bytes hold one below a blank other than tab, CR and LF, or DEL: one sweep
// without a jump per byte, so that the deck-shape note looks at the stored lines only when the
// deck brought such a byte. One past column 90 is also kept as it is skipped, with its column;
// one after line 1000 is looked for in vain and found nowhere: the note stays exact.
bool holds_stray_control_byte(const char* data, std::size_t size) {
  unsigned char any = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const auto b = static_cast<unsigned char>(data[i]);
    const bool control = (b < 0x20) & (b != '\n') & (b != '\r') & (b != '\t');
    any |= static_cast<unsigned char>(control | (b == 0x7f));
  }
  return any != 0;
}

}  // namespace

bool LineSplitter::feed(const char* data, std::size_t size) {
  if (s_.collect_notes && !s_.may_hold_stray_byte)
    s_.may_hold_stray_byte = holds_stray_control_byte(data, size);
  const char* p = data;
  const char* const end = data + size;
  while (p < end && !full_) {
    if (pending_cr_) {
      // A CR that ended the previous piece: dropped when an LF follows, data otherwise.
      pending_cr_ = false;
      if (*p == '\n') {
        end_line();
        ++p;
        continue;
      }
      append("\r", 1);
    }
    if (!in_line_) {
      p = store_whole_lines(p, end);
      if (p == end || full_) break;
    }
    // A line begun in an earlier piece, or the last one of this piece, which may go on in
    // the next.
    const char* stop = p;
    while (stop < end && *stop != '\n') ++stop;
    const bool found = stop < end;
    const char* text_end = stop;
    // A CR directly before the LF is not part of the line; one at the end of this piece
    // waits for the next byte.
    if (text_end > p && text_end[-1] == '\r') {
      --text_end;
      if (!found) {
        pending_cr_ = true;
        in_line_ = true;
      }
    }
    append(p, static_cast<std::size_t>(text_end - p));
    if (!found) break;
    end_line();
    p = stop + 1;
  }
  return !full_;
}

void LineSplitter::finish() {
  if (full_) return;
  // A CR at the very end of the deck is not part of a line; a last line without a newline
  // counts when it holds anything else.
  if (in_line_ && (column_ > 0)) end_line();
  pending_cr_ = false;
}

void normalise_and_read_unit_letter(ConversionState& s) {
  s.leading_blank_shift = 0;
  if (s.line_count == 0) return;  // no deck line 1: nothing to shift, no unit letter
  // Deck line 1 is read and changed in place, so an empty one is stored blank.
  DeckLine& first = stored_line(s, 0);

  // Leading-blank shift: deck line 1 decides it, every line of the store takes it. Columns
  // 81 - shift to 80 keep their old characters, so the last ones appear twice.
  if (first[0] == ' ') {
    const int shift = first[1] == ' ' ? 2 : 1;
    s.leading_blank_shift = shift;
    // Empty lines and lines beyond the line count are blank whatever the shift.
    for (int place = 1; place < s.places_used; ++place) {
      DeckLine& line = s.lines[static_cast<std::size_t>(place)];
      std::copy(line.begin() + shift, line.begin() + kShiftedColumns, line.begin());
    }
  }

  // Star prefix: the asterisks at the start of deck line 1 become blanks; the unit letter
  // stands right after them.
  std::size_t p = 0;
  if (first[0] == '*') {
    while (p < first.size() && first[p] == '*') first[p++] = ' ';
  }

  // The unit letter text: 8 columns from p (blank beyond column 90).
  for (std::size_t i = 0; i < kUnitLetterWidth; ++i) {
    s.unit_letter_text[i] = p + i < first.size() ? first[p + i] : ' ';
  }
  switch (s.unit_letter_text[0]) {
    case 'U':
      s.unit_system = 1.0f;
      break;
    case 'S':
      s.unit_system = 2.0f;
      break;
    case 'M':
      s.unit_system = 3.0f;
      break;
    default:
      break;  // no code: deck line 278 may supply one later
  }
}

void load_deck(ConversionState& s, std::string_view deck_bytes) {
  LineSplitter splitter(s);
  splitter.feed(deck_bytes.data(), deck_bytes.size());
  splitter.finish();
  normalise_and_read_unit_letter(s);
}

}  // namespace qalt2morv::deck
