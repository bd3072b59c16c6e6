// One conversion run: the six phases in order over a fresh conversion state, with every
// failure turned into a status and a message.
#pragma once

#include <functional>
#include <string>

#include "core/conversion_state.hpp"
#include "core/keyword_writer.hpp"
#include "library/host_services.hpp"
#include "qalt2morv/convert.hpp"

namespace qalt2morv {

// Fills the line store (the reading part of phase 1); throws DeckUnreadable on failure.
using DeckReader = std::function<void(ConversionState&)>;

// What a caller wants beside the keyword text. The host's exported function reads no notes,
// so it gathers none but the unrecognised ones (which cost nothing on a deck that has none).
struct RunChoices {
  bool collect_notes = true;
  bool note_texts = true;            // false: every note, with its line and kind but no texts
  bool until_first_warning = false;  // no notes looked for after the first warning
  bool strict = false;               // withhold the keyword text of a deck with a warning note
};

// Runs the conversion. On success keyword_text holds the whole keyword file; on failure it
// is empty and the result carries the status, the message and the deck line. Strict and a
// deck with warnings: keyword_text is empty and the result withheld, with the warnings.
ConvertResult run_conversion(const DeckReader& read_deck, LineEnding line_end,
                             std::string& keyword_text, const HostServices& services,
                             const RunChoices& choices = {});

// Phases 3 to 6, on a state whose deck is decoded: derivations and every record after those
// of the decoding.
void run_phases_after_decoding(ConversionState& s, KeywordWriter& out);

LineEnding resolve_line_end(LineEnding ending);

}  // namespace qalt2morv
