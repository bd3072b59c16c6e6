// The conversion's notes as the C++ interface gives them: kind, severity, field name and one
// sentence each, in deck-line order; and the strict rule that withholds a warned deck.
#pragma once

#include <string>
#include <vector>

#include "core/conversion_state.hpp"
#include "qalt2morv/convert.hpp"

namespace qalt2morv {

// The notes in deck-line order (notes of one line in the order the conversion made them).
std::vector<ConversionNote> public_notes(std::vector<Note> notes);

// The same notes with line, kind and severity alone, every text empty: for a caller that only
// counts them.
std::vector<ConversionNote> notes_without_texts(std::vector<Note> notes);

// The notes as they come, with line, found, expected and kind only: for a caller that reads
// none, so that they cost no sorting, field look-up or message.
std::vector<ConversionNote> bare_notes(std::vector<Note> notes);

// "line 19 (exchanger_type_word): \"aes\" not recognised; the line may hold ...": the warnings
// of a result joined by "; ", for a message.
std::string warnings_text(const ConvertResult& r);

// Strict: a deck with a warning keeps no keyword text; the result is withheld and its message
// holds the warnings.
void withhold_if_warned(ConvertResult& r, std::string& keyword_text);

}  // namespace qalt2morv
