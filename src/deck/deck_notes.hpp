// Notes for the user about the deck: content the conversion did not recognise, text it did
// not read, and values it put in place of ones the deck left out. A note never changes a value
// or a record; it tells why a record the user expected is missing or what it rests on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/conversion_state.hpp"
#include "core/note_log.hpp"

namespace qalt2morv::deck {

// Where the text in columns from + 1 to `to` of a blank-padded deck line ends: the column of
// its last byte other than a blank, or from when they are all blank.
std::size_t text_end(const DeckLine& line, std::size_t from, std::size_t to);

// The first columns of deck line k as a note shows them: trailing blanks dropped.
std::string shown_columns(const ConversionState& s, int k, int columns);

// Adds a note for deck line k showing its first columns; nothing when the deck lacks the line.
void note_line(ConversionState& s, int k, int columns, std::string_view expected);

// A default that fired on deck line k: what the line held (if anything), the value used and
// the deck lines it came from ("from shell_inlet_pressure 150 (deck line 133)"). field names
// the value when it is not the one line k fills.
void note_default(ConversionState& s, int k, float value, std::string_view from,
                  std::string field = {});

// The same note for a caller that builds the "from ..." part itself: the message starts as
// "deck line 231 is empty; default 75 " with room for room_after characters more, so that
// the rest is appended without the string growing again.
std::string default_message(const ConversionState& s, int k, float value, std::size_t room_after);
void add_default_note(ConversionState& s, int k, std::string message, std::string field = {});

}  // namespace qalt2morv::deck
