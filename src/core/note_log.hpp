// Adding a note to the conversion, for every phase: only when the caller asked for notes, so
// that the host's exported function, which never reads them, pays nothing for them.
#pragma once

#include <string>

#include "core/conversion_state.hpp"

namespace qalt2morv {

// field names the value the note is about when it is not the one the line fills.
void add_note(ConversionState& s, NoteKind kind, int line, std::string found, std::string message,
              std::string field = {});

// A value as a note shows it: the shortest digits that give the same single-precision real.
std::string shown_value(float value);

}  // namespace qalt2morv
