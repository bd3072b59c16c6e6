// A deck's lines as the loader counts them, each without its line end and trailing blanks:
// the texts the page quotes beside deck line numbers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qalt2morv::page {

// The loader reads no more than 1000 lines of 90 columns; a page quotes no more of a deck, and
// marks a line that was longer with an ellipsis (code page 1252's byte 0x85, shown as U+2026).
inline constexpr std::size_t kLinesQuoted = 1000;
inline constexpr std::size_t kColumnsQuoted = 90;
inline constexpr char kLongerMark = '\x85';

// The deck file's first kLinesQuoted lines, each cut after kColumnsQuoted + 1 bytes (the one
// more tells a longer line): all the loader reads, read a chunk at a time, so a huge deck
// costs the time to read it, not its size in memory. Nothing when the file cannot be opened or
// read, or is a FIFO, or when those lines have not ended within byte_limit bytes (the loader
// gives up there too, and says why).
std::optional<std::string> read_deck_head(const std::string& path, unsigned long long byte_limit);

// The first kLinesQuoted lines, each without its line end and trailing blanks, cut after
// kColumnsQuoted bytes with kLongerMark where the line held more than blanks beyond.
std::vector<std::string> deck_text_lines(std::string_view deck_bytes);

// The text of deck line `line` (from 1), or empty when the deck is shorter.
std::string_view deck_line_text(const std::vector<std::string>& lines, int line);

// The TEMA letters of deck line 19 as the conversion reads them, after the leading-blank
// shift that deck line 1 decides: columns 1, 2 and 3, or 1, 2 and 5 after a J (AJ21S);
// blanks dropped, so a line without letters gives "".
std::string exchanger_letters(std::string_view deck_bytes);

}  // namespace qalt2morv::page
