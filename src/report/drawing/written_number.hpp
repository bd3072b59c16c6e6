// A keyword entry as the file writes it beside the number it holds: the page quotes the one
// and draws, compares and counts with the other, and reads each entry's text only once.
#pragma once

#include <string>

namespace qalt2morv::page {

struct WrittenNumber {
  std::string written;     // "85.300003"; empty for a blank entry or one the file lacks
  double number = 0.0;     // its value; 0 for a blank entry, as the host reads one
  bool is_number = false;  // false for a blank entry or a text

  WrittenNumber() = default;
  WrittenNumber(std::string text);  // NOLINT(google-explicit-constructor): an entry's text
  WrittenNumber(const char* text) : WrittenNumber(std::string(text)) {}  // NOLINT

  bool blank() const { return written.empty(); }
};

}  // namespace qalt2morv::page
