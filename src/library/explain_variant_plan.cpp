// Which variants need converting, and which converted variant stands for each probe of each
// line. A probe left out writes the original keyword file:
// - a line the conversion never reads, within the deck: nothing it reads changes;
// - a probe that the store holds as it holds the line, or that every read of the line takes
//   for the same value (0 for an empty line, say);
// - a line read only into reserved fields, within the deck, when every read takes the probe:
//   no record and no rule looks at those fields.
// Beyond the deck's end, the variant of a line that no record depends on (as above) writes
// what the deck extended to the last line before it that a record depends on writes: the
// lines in between are read as empty in both, or not read at all. That is the empty variant
// of that last line, or the original when it lies within the deck.
// The leading-blank shift that deck line 1 decides moves every other line's probe as it
// moves the deck's own lines, so probes are judged, and resumed, as the store holds them.
#include "library/explain_variant_plan.hpp"

#include <algorithm>
#include <string_view>

namespace qalt2morv {

namespace {

// The columns deck line 1's leading blanks shift every line by, as the loader decides.
int leading_blank_shift(const DeckLine& first) {
  if (first[0] != ' ') return 0;
  return first[1] == ' ' ? 2 : 1;
}

}  // namespace

VariantPlan::VariantPlan(const LoadedDeck& deck) {
  const int n = deck.line_count;
  // A deck without lines gains an empty line 1 in every variant, and with it a shift the
  // deck itself never had: each of its variants converts afresh, with no shortcut.
  const bool afresh = n == 0;
  const int shift = afresh ? 0 : leading_blank_shift(deck.lines[0]);
  const auto record_depends_on = [afresh](int k) {
    const LineReading& r = line_reading(k);
    return r.read && (r.feeds_record || afresh);
  };
  std::size_t last_extension = kNone;  // the empty variant of the last such line beyond n
  std::size_t first_beyond = kNoStep;  // the first step reading a line in (n, line]
  for (int line = 1; line <= kLastExplainedLine; ++line) {
    const LineReading& r = line_reading(line);
    if (line > n) first_beyond = std::min(first_beyond, first_step_reading(line));
    // Deck line 1 decides the shift itself: its variants are loaded and normalised anew.
    const bool from_checkpoint = line > 1 && !afresh;
    const std::size_t resume = !from_checkpoint ? kNoStep
                               : line <= n      ? first_step_reading(line)
                                                : first_beyond;
    const int line_shift = from_checkpoint ? shift : 0;
    auto& stands_for = by_line_[static_cast<std::size_t>(line)];
    for (const std::string_view probe : line_probes(line)) {
      const DeckLine raw = probe_line(probe);
      const DeckLine stored = shifted_as_stored(raw, line_shift);
      const DeckLine& text = from_checkpoint ? stored : raw;
      const bool read_cleanly = !r.read || afresh || reads_cleanly(stored, line);
      if (line <= n) {
        const DeckLine own =
            shifted_as_stored(deck.lines[static_cast<std::size_t>(line - 1)], line_shift);
        if (!r.read || own == stored) continue;
        if (!record_depends_on(line) && read_cleanly) continue;
        if (read_alike(own, stored, line)) continue;
        stands_for.push_back(add(line, text, resume));
        continue;
      }
      if (record_depends_on(line) || !read_cleanly) {
        stands_for.push_back(add(line, text, resume));
        if (probe.empty() && record_depends_on(line)) last_extension = variants_.size() - 1;
      } else if (last_extension != kNone) {
        stands_for.push_back(last_extension);
      }
    }
  }
}

std::vector<bool> VariantPlan::resume_steps() const {
  std::vector<bool> wanted(decoding_steps().size(), false);
  for (const Variant& v : variants_) {
    if (v.resume_step != kNoStep) wanted[v.resume_step] = true;
  }
  return wanted;
}

std::size_t VariantPlan::add(int line, const DeckLine& text, std::size_t resume) {
  variants_.push_back({line, text, resume});
  return variants_.size() - 1;
}

}  // namespace qalt2morv
