// Runs a section of the deck layout: every read under the line-count guard of its field kind,
// every rule on the fields' current content whether or not their lines were read.
#include "deck/deck_steps.hpp"

#include <cassert>

#include "deck/cut_notes.hpp"
#include "deck/field_kinds.hpp"

namespace qalt2morv::deck {

namespace {

// A step that reads a line names it (a rule that reads none names line 0, which no deck has);
// a rule that reads a series of lines itself names the last one too, and is noted line by
// line, as a step is.
void note_cuts_of_step(State& s, const DeckStep& step) {
  if (step.last_line == 0) {
    if (holds_text(s, step.line)) note_cut(s, step.line, step.kind);
    return;
  }
  for (int k = step.line; k <= step.last_line; ++k) {
    if (holds_text(s, k)) note_cut(s, k, step.reads);
  }
}

}  // namespace

void run_steps(std::span<const DeckStep> steps, State& s, KeywordWriter* out) {
  for (const DeckStep& step : steps) {
    switch (step.kind) {
      case StepKind::text40:
        decode_text(s, step.line, s.*step.text40);
        break;
      case StepKind::text80:
        decode_text(s, step.line, s.*step.text80);
        break;
      case StepKind::real:
        decode_real(s, step.line, s.*step.real);
        break;
      case StepKind::integer:
        decode_integer(s, step.line, s.*step.integer);
        break;
      case StepKind::tolerant_real:
        decode_tolerant_real(s, step.line, s.*step.real);
        break;
      case StepKind::tolerant_real_if_present:
        decode_tolerant_real_if_present(s, step.line, s.*step.real);
        break;
      case StepKind::rule:
        step.rule(s);
        break;
      case StepKind::record_rule:
        assert(out != nullptr);
        step.record_rule(s, *out);
        break;
    }
    if (s.collect_notes) note_cuts_of_step(s, step);
  }
}

}  // namespace qalt2morv::deck
