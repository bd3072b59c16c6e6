// The decoding resumed from the middle: a variant's line store is the deck's own with one
// line placed anew, and its values are those the deck had before that line was first read.
#include "library/resumed_decoding.hpp"

#include <algorithm>
#include <span>
#include <utility>

#include "deck/deck_decoding.hpp"
#include "deck/deck_loader.hpp"
#include "library/explain_probes.hpp"

namespace qalt2morv {

namespace {

struct Steps {
  std::vector<deck::DeckStep> steps;
  std::vector<std::size_t> first_reading;  // by deck line

  Steps() : first_reading(kLastExplainedLine + 1, kNoStep) {
    for (auto section : {deck::exchanger_line_steps(), deck::process_condition_steps(),
                         deck::design_condition_steps(), deck::belt_pass_and_unit_steps(),
                         deck::nozzle_count_and_cut_steps()}) {
      for (const deck::DeckStep& step : section) add(step);
    }
  }

  void add(const deck::DeckStep& step) {
    const std::size_t index = steps.size();
    steps.push_back(step);
    const bool reads = step.kind != deck::StepKind::record_rule && step.line > 0;
    const int last = step.kind == deck::StepKind::rule ? step.last_line : step.line;
    for (int k = step.line; reads && k <= last && k <= kLastExplainedLine; ++k) {
      auto& first = first_reading[static_cast<std::size_t>(k)];
      first = std::min(first, index);
    }
  }
};

const Steps& all_steps() {
  static const Steps kSteps;
  return kSteps;
}

bool reads_one_field(const deck::DeckStep& step) {
  switch (step.kind) {
    case deck::StepKind::text40:
    case deck::StepKind::text80:
    case deck::StepKind::real:
    case deck::StepKind::integer:
    case deck::StepKind::tolerant_real:
    case deck::StepKind::tolerant_real_if_present:
      return true;
    case deck::StepKind::rule:
    case deck::StepKind::record_rule:
      break;
  }
  return false;
}

DecodingCheckpoints::StepValue value_after(const deck::DeckStep& step, const ConversionState& s) {
  DecodingCheckpoints::StepValue v;
  if (step.text40 != nullptr) v.text40 = s.*step.text40;
  if (step.text80 != nullptr) v.text80 = s.*step.text80;
  if (step.real != nullptr) v.real = s.*step.real;
  if (step.integer != nullptr) v.integer = s.*step.integer;
  v.search_copy = s.search_copy;
  return v;
}

void put_value(const deck::DeckStep& step, const DecodingCheckpoints::StepValue& v,
               ConversionState& s) {
  if (step.text40 != nullptr) s.*step.text40 = v.text40;
  if (step.text80 != nullptr) s.*step.text80 = v.text80;
  if (step.real != nullptr) s.*step.real = v.real;
  if (step.integer != nullptr) s.*step.integer = v.integer;
  // Only a tolerant read takes the line into the search copy.
  if (step.kind == deck::StepKind::tolerant_real ||
      step.kind == deck::StepKind::tolerant_real_if_present)
    s.search_copy = v.search_copy;
}

}  // namespace

const std::vector<deck::DeckStep>& decoding_steps() { return all_steps().steps; }

std::size_t first_step_reading(int line) {
  if (line < 1 || line > kLastExplainedLine) return kNoStep;
  return all_steps().first_reading[static_cast<std::size_t>(line)];
}

DecodingCheckpoints::DecodingCheckpoints(const DeckReader& read_deck, LineEnding line_end,
                                         const std::vector<bool>& wanted)
    : checkpoints_(decoding_steps().size()) {
  values_.reserve(decoding_steps().size());
  auto s = std::make_unique<ConversionState>();
  read_deck(*s);
  deck::normalise_and_read_unit_letter(*s);
  store_ = std::make_unique<DeckLineStore>(static_cast<const DeckLineStore&>(*s));
  KeywordWriter out(line_end);  // the records of the decoding, kept as the checkpoints' text
  const auto& steps = decoding_steps();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i < wanted.size() && wanted[i]) {
      checkpoints_[i] = std::make_unique<Checkpoint>(
          Checkpoint{static_cast<const DecodedValues&>(*s), out.text()});
    }
    deck::run_steps(std::span(steps).subspan(i, 1), *s, &out);
    values_.push_back(value_after(steps[i], *s));
  }
}

ResumedConversion::ResumedConversion(const DecodingCheckpoints& checkpoints, LineEnding line_end)
    : checkpoints_(checkpoints), line_end_(line_end), state_(std::make_unique<ConversionState>()) {
  static_cast<DeckLineStore&>(*state_) = checkpoints.store();
}

bool ResumedConversion::run(int line, const DeckLine& probe, std::size_t step,
                            std::string& keyword_text) {
  ConversionState& s = *state_;
  const int deck_lines = s.line_count;
  auto& place = s.line_place[static_cast<std::size_t>(line - 1)];
  const std::uint16_t own_place = place;
  // The spare place after the deck's own: the store keeps one more than lines can take.
  const auto spare = static_cast<std::uint16_t>(s.places_used);
  s.lines[spare] = probe;
  s.blank_from_column[spare] = kDeckColumns;
  place = spare;
  s.line_count = std::max(deck_lines, line);
  const DecodingCheckpoints::Checkpoint& checkpoint = checkpoints_.at(step);
  static_cast<DecodedValues&>(s) = checkpoint.values;
  bool converted = true;
  try {
    KeywordWriter out(line_end_);
    out.reuse_buffer(std::move(keyword_text));
    out.put_raw(checkpoint.keyword_text.c_str());
    const int changed_from = line <= deck_lines ? line : deck_lines + 1;
    run_steps_from(step, changed_from, line, out);
    run_phases_after_decoding(s, out);
    keyword_text = out.take();
  } catch (...) {
    // Whatever fails the variant's conversion fails it here too: a malformed field, a value
    // that is not finite, memory.
    converted = false;
  }
  place = own_place;
  s.line_count = deck_lines;
  return converted;
}

}  // namespace qalt2morv

namespace qalt2morv {

// A step that reads one deck line the variant leaves as it is, and that the deck has, gives
// what it gave the deck: the value is put back rather than read again. Every other step runs.
void ResumedConversion::run_steps_from(std::size_t step, int changed_from, int changed_to,
                                       KeywordWriter& out) {
  ConversionState& s = *state_;
  const auto& steps = decoding_steps();
  const int deck_lines = checkpoints_.store().line_count;
  for (std::size_t i = step; i < steps.size(); ++i) {
    const deck::DeckStep& st = steps[i];
    const bool unchanged = st.line < changed_from || st.line > changed_to;
    if (reads_one_field(st) && unchanged && st.line <= deck_lines) {
      put_value(st, checkpoints_.value_of(i), s);
    } else {
      deck::run_steps(std::span(steps).subspan(i, 1), s, &out);
    }
  }
}

}  // namespace qalt2morv
