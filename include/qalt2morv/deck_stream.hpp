// A deck read from a stream (standard input) under the same bound as a deck file.
#pragma once

#include <istream>
#include <string>
#include <string_view>

namespace qalt2morv {

// Reads a deck from in as the library reads a deck file: until the end of its 1000th line (the
// rest is never read) or the end of the stream, and no more than 1 GiB before the 1000th line
// ends. deck_bytes gets what the conversion reads of it: each line cut after its first 91 bytes
// (the loader reads 90 columns; the one more keeps a carriage return in column 90 what it
// was), with its line feed, so that it converts, explains and quotes as the whole deck does
// while memory stays within a few hundred kilobytes. Returns an empty string, else the
// loader's message naming the deck by name ("-: no end of the 1000th line within the first
// 1 GiB") with deck_bytes emptied.
std::string read_deck_stream(std::istream& in, std::string_view name, std::string& deck_bytes);

}  // namespace qalt2morv
