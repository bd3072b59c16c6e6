// One deck's decoding run once with the values kept before chosen steps, so that a variant of
// the deck in one line resumes there instead of loading and decoding the lines before again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/conversion_state.hpp"
#include "deck/deck_steps.hpp"
#include "library/conversion_run.hpp"

namespace qalt2morv {

// The decoding steps in the order the conversion runs them (the sections of decode_deck).
const std::vector<deck::DeckStep>& decoding_steps();

inline constexpr std::size_t kNoStep = static_cast<std::size_t>(-1);

// The first decoding step that reads deck line `line`, or kNoStep.
std::size_t first_step_reading(int line);

class DecodingCheckpoints {
 public:
  // Loads the deck with read_deck and decodes it, keeping the values before each step marked
  // in wanted (indexed by step). The deck must convert.
  DecodingCheckpoints(const DeckReader& read_deck, LineEnding line_end,
                      const std::vector<bool>& wanted);

  struct Checkpoint {
    DecodedValues values;
    std::string keyword_text;  // what the decoding had written
  };

  // What a step that reads one deck line into a field left there (and in the search copy),
  // which the same line gives any variant that leaves the line as it is.
  struct StepValue {
    Text40 text40;
    Text80 text80;
    float real = 0.0f;
    std::int64_t integer = 0;
    Text40 search_copy;
  };

  const DeckLineStore& store() const { return *store_; }
  const Checkpoint& at(std::size_t step) const { return *checkpoints_[step]; }
  const StepValue& value_of(std::size_t step) const { return values_[step]; }

 private:
  std::vector<StepValue> values_;         // by step
  std::unique_ptr<DeckLineStore> store_;  // loaded and normalised
  std::vector<std::unique_ptr<Checkpoint>> checkpoints_;
};

// A worker's conversions of variants from the checkpoints, on a state of its own.
class ResumedConversion {
 public:
  ResumedConversion(const DecodingCheckpoints& checkpoints, LineEnding line_end);

  // Converts the deck with deck line `line` holding `probe` (the deck extended to `line`
  // lines when shorter), resuming before decoding step `step`, which no step before reads
  // any line the variant changes. False when the conversion fails.
  bool run(int line, const DeckLine& probe, std::size_t step, std::string& keyword_text);

 private:
  void run_steps_from(std::size_t step, int changed_from, int changed_to, KeywordWriter& out);

  const DecodingCheckpoints& checkpoints_;
  LineEnding line_end_;
  std::unique_ptr<ConversionState> state_;
};

}  // namespace qalt2morv
