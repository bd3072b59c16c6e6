// The conversion run: load, decode, derive, mechanical records, air-cooled exchanger
// records, thermal records. Records reach the keyword text in that order.
#include "library/conversion_run.hpp"

#include <memory>
#include <new>

#include "core/conversion_error.hpp"
#include "deck/cut_notes.hpp"
#include "deck/deck_decoding.hpp"
#include "deck/deck_loader.hpp"
#include "deck/deck_shape_notes.hpp"
#include "library/conversion_notes.hpp"
#include "mechanical/mechanical_records.hpp"
#include "mechanical/nozzle_count_notes.hpp"
#include "qalt2morv/deck_layout.hpp"
#include "thermal/air_cooler_records.hpp"
#include "thermal/post_decoding.hpp"
#include "thermal/thermal_records.hpp"

namespace qalt2morv {

// Maps a requested ending to a concrete one: lf and crlf pass through, while platform resolves
// through platform_line_end(). A value outside the enumeration falls through the switch and
// resolves the same way.
LineEnding resolve_line_end(LineEnding ending) {
  switch (ending) {
    case LineEnding::lf:
      return LineEnding::lf;
    case LineEnding::crlf:
      return LineEnding::crlf;
    case LineEnding::platform:
      break;
  }
  return platform_line_end();
}

// The records reach out in the order written, so thermal records always come after the mechanical
// and air-cooled exchanger records.
void run_phases_after_decoding(ConversionState& s, KeywordWriter& out) {
  thermal::derive_after_decoding(s);                               // 3. derived codes and values
  mechanical::write_mechanical_records(s, out);                    // 4. construction, nozzles
  // Runs only when notes are collected, and only after the mechanical records are written.
  if (s.collect_notes) mechanical::note_capped_nozzle_counts(s);   //    (counts the layout cut)
  // A deck with zero or negative tube rows writes no air-cooled exchanger records.
  if (s.tube_rows > 0) thermal::write_air_cooler_records(s, out);  // 5. air-cooled exchanger
  thermal::write_thermal_records(s, out);  // 6. hot and cold streams, always last
}

namespace {

void run_phases(ConversionState& s, const DeckReader& read_deck, KeywordWriter& out) {
  read_deck(s);           // 1. load the deck ...
  // The shape and cut notes look at the deck as loaded, before normalise_and_read_unit_letter
  // changes it.
  if (s.collect_notes) {  //    (is it a whole deck?)
    deck::note_deck_shape(s);
    deck::note_unit_letter_line_cut(s);
  }
  deck::normalise_and_read_unit_letter(s);  //    ... and normalise it
  deck::decode_deck(s, out);                // 2. deck lines 2 to 499
  run_phases_after_decoding(s, out);        // 3. to 6.
}

// The host's filter_failure chooses the returned status from the given one and the message. The
// line is 0 when the failure names no deck line.
ConvertResult failure(const HostServices& services, Status status, std::string message,
                      int line = 0) {
  ConvertResult r;
  r.status =
      static_cast<Status>(services.filter_failure(static_cast<std::int32_t>(status), message));
  r.message = std::move(message);
  r.line = line;
  return r;
}

}  // namespace

ConvertResult run_conversion(const DeckReader& read_deck, LineEnding line_end,
                             std::string& keyword_text, const HostServices& services,
                             const RunChoices& choices) {
  // Cleared first, so every early return leaves the text empty.
  keyword_text.clear();
  try {
    // Each run gets a fresh state, so no lines or notes carry over from an earlier conversion.
    auto state = std::make_unique<ConversionState>();
    state->collect_notes = choices.collect_notes;
    // Strict words its message from the warnings.
    state->note_texts = choices.note_texts || choices.strict;
    // Strict needs every warning for its message, so it overrides the stop after the first
    // warning.
    state->notes_until_first_warning = choices.until_first_warning && !choices.strict;
    // Unrecognised words are gathered unless notes are collected without texts. For example,
    // collect_notes=true, note_texts=false and strict=false gives false.
    state->unrecognised_words = !choices.collect_notes || state->note_texts;
    KeywordWriter out(line_end);
    try {
      run_phases(*state, read_deck, out);
    } catch (const DeckUnreadable& e) {
      services.report_error(static_cast<std::int32_t>(Status::deck_unreadable), e.what());
      ConvertResult r;
      r.status = Status::deck_unreadable;
      r.message = e.what();
      return r;
    } catch (const DeckFieldError& e) {
      // The message is worded with the leading blank shift and the deck line's label, and the
      // result carries the failing line.
      return failure(services, Status::deck_malformed,
                     e.message(state->leading_blank_shift, deck_line_label(e.line())), e.line());
    } catch (const NonFiniteValue& e) {
      return failure(services, Status::deck_malformed, e.what());
    }
    ConvertResult r;
    // The host's exported function reads no notes: it gets them as they come, unformatted.
    if (!choices.collect_notes)
      r.notes = bare_notes(std::move(state->notes));
    else if (state->note_texts)
      r.notes = public_notes(std::move(state->notes));
    else
      r.notes = notes_without_texts(std::move(state->notes));
    keyword_text = out.take();
    if (choices.strict) withhold_if_warned(r, keyword_text);
    return r;
  } catch (const std::bad_alloc&) {
    // Clears text that out.take() may already have filled before the exception.
    keyword_text.clear();
    return failure(services, Status::internal_error, "out of memory");
  } catch (const std::exception& e) {
    keyword_text.clear();
    return failure(services, Status::internal_error, e.what());
  } catch (...) {
    keyword_text.clear();
    return failure(services, Status::internal_error, "unknown internal failure");
  }
}

}  // namespace qalt2morv
