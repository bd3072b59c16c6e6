// Deck lines as messages and pages quote them: at most the 90 columns the conversion reads,
// with a mark where the line held more, so that a quote costs its columns whatever the length
// of the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qalt2morv {

// The mark after a quote of a line that held more than the columns read: "…" in UTF-8 (for a
// terminal), and the same character in code page 1252 (for text read as deck text is).
inline constexpr std::string_view kLongerLineMark = "\u2026";
inline constexpr std::string_view kLongerLineMarkCp1252 = "\x85";

struct DeckQuotes {
  // Deck line k at k - 1, at most the first 1000: without its line end and trailing blanks,
  // cut after column 90, followed by kLongerLineMark where the line held more.
  std::vector<std::string> texts;
  // Whether deck line k held more than 90 columns: anything but blanks and carriage returns
  // to the right of column 90.
  std::vector<bool> longer;
};

// The quotes of deck bytes held in memory.
DeckQuotes quote_deck_lines(std::string_view deck_bytes);

// The quotes of the deck file at path, read a chunk at a time up to the end of its 1000th
// line and never past the loader's bound (1 GiB); memory stays at the columns kept. Empty when
// the file cannot be read.
DeckQuotes quote_deck_file(const std::string& path);

}  // namespace qalt2morv
