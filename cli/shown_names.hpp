// File names and messages in the command's outputs: UTF-8 names once, every other byte shown
// escaped, and a message on one line whatever the name in it holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "qalt2morv/utf8_text.hpp"

namespace qalt2morv::cli {

// A byte that is not shown as it is: \xHH, two lower-case hex digits.
void append_byte_escape(std::string& out, unsigned char b);

// A file name as UTF-8 text for JSON: its UTF-8 sequences as they are (never encoded twice),
// every byte that is not part of one as \xHH.
std::string name_text(std::string_view bytes);

// A message for JSON: kept when it is UTF-8 (a name, a message of ours), else read as code
// page 1252 (deck text).
std::string message_text(std::string_view bytes);

// A message for a terminal, on one line: as name_text, with control characters shown as \n,
// \r, \t or \xHH.
std::string one_line(std::string_view bytes);

}  // namespace qalt2morv::cli
