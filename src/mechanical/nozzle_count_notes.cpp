// Deck line 451 = 6 on a cross-flow shell places 5 inlets and 5 outlets: the deck asked for
// more than the pattern holds, and the user should hear of it.
#include "mechanical/nozzle_count_notes.hpp"

#include <cmath>
#include <string>

#include "core/host_codes.hpp"
#include "core/note_log.hpp"
#include "mechanical/nozzle_placement.hpp"

namespace qalt2morv::mechanical {

namespace {

constexpr int kShellInletCountLine = 451;
constexpr int kShellOutletCountLine = 452;
constexpr int kTubeInletCountLine = 453;
constexpr int kTubeOutletCountLine = 454;

// A note when the deck has the line and the count used is not the count given.
void note_count(ConversionState& s, int line, float given, int used, const std::string& rule) {
  // A count of 0 asks for nothing: the pattern's least is no cap.
  if (line > s.line_count || given == 0.0f) return;
  if (std::trunc(given) == static_cast<float>(used)) return;
  add_note(s, NoteKind::capped, line, shown_value(given),
           shown_value(given) + " given, " + std::to_string(used) + " placed: " + rule);
}

void note_shell_side(ConversionState& s) {
  const float in = s.shell_inlet_nozzle_count;
  const float out = s.shell_outlet_nozzle_count;
  if (s.shell_type_code == shell_type::kX) {
    const int n = whole_count(in, 1, kMostCrossFlowInlets);
    const std::string rule =
        "a cross-flow (X) shell takes 1 to 5 inlets, each with an outlet "
        "opposite";
    note_count(s, kShellInletCountLine, in, n, rule);
    if (out != 0.0f) note_count(s, kShellOutletCountLine, out, n, rule);
  } else if (s.shell_type_code == shell_type::kK) {
    note_count(s, kShellInletCountLine, in, whole_count(in, 1, kMostKettleInlets),
               "a kettle (K) shell takes 1 to 5 inlets");
    note_count(s, kShellOutletCountLine, out, whole_count(out, 1, kMostKettleOutlets),
               "a kettle (K) shell takes 1 to 4 outlets");
  } else if (s.shell_type_code == shell_type::kE) {
    const std::string rule = "a one-pass (E) shell takes at most 4 inlets and 4 outlets";
    note_count(s, kShellInletCountLine, in, whole_count(in, 0, kMostOnePassShellNozzles), rule);
    note_count(s, kShellOutletCountLine, out, whole_count(out, 0, kMostOnePassShellNozzles), rule);
  }
}

void note_tube_side(ConversionState& s) {
  const std::string rule = "the tube side takes at most 4 inlets and 4 outlets";
  const float in = s.tube_inlet_nozzle_count;
  const float out = s.tube_outlet_nozzle_count;
  if (in > static_cast<float>(kMostTubeSideNozzles))
    note_count(s, kTubeInletCountLine, in, kMostTubeSideNozzles, rule);
  if (out > static_cast<float>(kMostTubeSideNozzles))
    note_count(s, kTubeOutletCountLine, out, kMostTubeSideNozzles, rule);
}

}  // namespace

void note_capped_nozzle_counts(ConversionState& s) {
  note_shell_side(s);
  note_tube_side(s);
}

}  // namespace qalt2morv::mechanical
