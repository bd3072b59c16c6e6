// Which variants of a deck an explanation converts, and which converted variant stands for
// each probe of each line: the variants whose keyword file is known beforehand are left out.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "core/conversion_state.hpp"
#include "library/explain_probes.hpp"
#include "library/resumed_decoding.hpp"

namespace qalt2morv {

// The line store as the loader left it, before the normalisation that deck line 1 decides,
// so that a variant of line 1 is normalised as its own deck would be.
struct LoadedDeck {
  std::array<DeckLine, kDeckMaxLines> lines;
  int line_count = 0;
};

// One variant to convert: deck line `line` holds `probe`, and the deck has at least `line`
// lines.
struct Variant {
  int line = 0;
  // As the store holds it when the variant resumes, as the deck gives it when it starts
  // afresh (and is loaded and normalised as its own deck).
  DeckLine probe;
  // The first decoding step that reads a line the variant changes: the variant's conversion
  // resumes the deck's own there. kNoStep when it starts afresh (a variant of deck line 1,
  // which decides the shift, or of a deck without lines).
  std::size_t resume_step = kNoStep;
};

class VariantPlan {
 public:
  explicit VariantPlan(const LoadedDeck& deck);

  const std::vector<Variant>& variants() const { return variants_; }
  // The decoding steps some variant resumes before, by step.
  std::vector<bool> resume_steps() const;
  // The converted variants that stand for the probes of `line`, ascending.
  const std::vector<std::size_t>& variants_of(int line) const {
    return by_line_[static_cast<std::size_t>(line)];
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::size_t add(int line, const DeckLine& text, std::size_t resume);

  std::vector<Variant> variants_;
  std::array<std::vector<std::size_t>, kLastExplainedLine + 1> by_line_;
};

}  // namespace qalt2morv
