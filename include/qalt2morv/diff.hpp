// What changed between two keyword files, or two decks, or a deck and a keyword file: the
// records only one side writes and the values that differ, list entries by their slot, with
// the deck lines behind each difference where a side is a deck.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qalt2morv/convert.hpp"

namespace qalt2morv {

enum class DiffInputKind {
  recognise,  // a keyword file when the keyword reader knows its first record, else a deck
  deck,
  keywords,
};

struct DiffInput {
  std::string_view bytes;
  DiffInputKind kind = DiffInputKind::recognise;
};

struct DiffOptions {
  // Two numbers are the same when |a - b| <= tolerance * max(|a|, |b|); with 0 only the same
  // number is (1.5 and 1.500000 are).
  double tolerance = 0.0;
};

// True when the keyword reader finds a record of a known shape at the head of text (a number,
// a quoted text, a list header, or a message line); a deck's first line is none of them.
bool looks_like_keyword_text(std::string_view text);

enum class ChangeKind { only_in_a, only_in_b, changed };

// "only in A", "only in B", "changed".
const char* change_kind_text(ChangeKind kind);

struct RecordChange {
  ChangeKind kind = ChangeKind::changed;
  std::string key;
  int occurrence = 1;  // counted from 1 per key, in keyword-file order
  // A list entry's slot: "A" to "O" for the nozzle lists, "A" to "C" for the dome lists, the
  // entry's number ("1", "2", ...) for other lists; empty for a number or a text record.
  std::string slot;
  // The value as its side writes it (a text in UTF-8, without quotes); none when that side
  // lacks the record, or the entry (a trimmed list ends at its last nonzero entry).
  std::optional<std::string> a;
  std::optional<std::string> b;
  // The deck lines behind it, ascending: with two decks those among the lines that differ;
  // with one deck those on the deck's side (for a record the deck does not write, the lines
  // that would bring it in).
  std::vector<int> lines;
};

struct DeckLineChange {
  int line = 0;
  std::string field;  // the field the conversion reads from the line; empty when none
  // The line as the loader stores it, trailing blanks dropped (code page 1252 bytes), then
  // 0x85 ("…") where the line held more than the 90 columns read; none beyond that deck's
  // line count.
  std::optional<std::string> a;
  std::optional<std::string> b;
};

// What one side was taken for and what became of it.
struct DiffSide {
  bool is_deck = false;
  ConvertResult result;      // a deck's conversion; ok for a keyword file
  std::string keyword_text;  // the side's keyword text (a deck's, converted with "\n" ends)
};

struct Diff {
  DiffSide a, b;
  std::vector<DeckLineChange> deck_lines;  // when both sides are decks, ascending
  std::vector<RecordChange> changes;       // in keyword-file order, list entries in slot order
  // Both sides could be compared: false when a deck failed (its side's result says why), and
  // then the lists are empty.
  bool ok() const { return a.result.ok() && b.result.ok(); }
  // How many records (key and occurrence) have a change.
  std::size_t records_differing() const;
};

// Compares two inputs held in memory.
Diff diff_texts(const DiffInput& a, const DiffInput& b, const DiffOptions& options = {});

}  // namespace qalt2morv
