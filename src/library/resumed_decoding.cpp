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

void run_steps_from(std::size_t step, ConversionState& s, KeywordWriter& out) {
  const auto& steps = decoding_steps();
  deck::run_steps(std::span(steps).subspan(step), s, &out);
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
  place = spare;
  s.line_count = std::max(deck_lines, line);
  const DecodingCheckpoints::Checkpoint& checkpoint = checkpoints_.at(step);
  static_cast<DecodedValues&>(s) = checkpoint.values;
  bool converted = true;
  try {
    KeywordWriter out(line_end_);
    out.put_raw(checkpoint.keyword_text.c_str());
    run_steps_from(step, s, out);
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
