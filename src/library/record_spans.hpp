// Record boundaries in keyword text without copying: what the explanation compares between
// thousands of conversions, and what the reader parses further.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace qalt2morv {

// One line of keyword text: its content without the line end, and its full extent with it.
struct Line {
  std::string_view content;
  std::string_view whole;
};

// Takes the line starting at pos; the content drops "\n" and a "\r" before it (CRLF files).
Line take_line(std::string_view text, std::size_t& pos);

// The entry count of a list header's rest "0,N" (N >= 1), or 0 when rest is not one.
std::size_t list_entry_count(std::string_view rest);

struct RecordSpan {
  std::string_view key;   // the header before its first comma (the whole header without one)
  std::string_view text;  // header plus entry lines, with their line ends
};

// Replaces spans with the records of text in order; their texts joined give text again.
void split_record_spans(std::string_view text, std::vector<RecordSpan>& spans);

}  // namespace qalt2morv
