// What stands behind a record on the page, in print as on screen: each deck line by number,
// field and text, and the notes the conversion made on those lines (the default it chose,
// the text it cut, the count it capped, the word it did not recognise).
#pragma once

#include <string>
#include <vector>

#include "qalt2morv/convert.hpp"

namespace qalt2morv::page {

// A deck line by number and field name ("133 shell_inlet_pressure"), its text on hover.
std::string deck_line_reference(int line, const std::vector<std::string>& deck_lines);

// The same with the line's text shown after it, so that it prints.
std::string deck_line_evidence(int line, const std::vector<std::string>& deck_lines);

// A note as a record shows it: its kind, its line and what happened there.
// "default (line 231): deck line 231 reads 0; default 75 from shell_inlet_pressure 65 ..."
std::string note_beside_record(const ConversionNote& note);

// The evidence cell of a record: its deck lines with their text, line 1 left out (the
// heading quotes it once; a record behind which line 1 alone stands says so), then the notes
// on those lines, as the explanation gives them with the record.
std::string record_evidence(const std::vector<int>& record_lines,
                            const std::vector<std::string>& deck_lines,
                            const std::vector<ConversionNote>& record_notes);

}  // namespace qalt2morv::page
