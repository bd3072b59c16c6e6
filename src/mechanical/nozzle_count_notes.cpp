// Deck line 451 = 6 on a cross-flow shell places 5 inlets and 5 outlets: the deck asked for
// more than the pattern holds, and the user should hear of it. What was placed is read from
// the nozzle table itself, so the note says what the host gets. A separate outlet counts as
// one of its side's outlets: a divided-flow shell with two inlets has one outlet, and a deck
// that counts its separate vapour outlet beside it asks for two and gets two.
#include "mechanical/nozzle_count_notes.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "core/host_codes.hpp"
#include "core/note_log.hpp"
#include "mechanical/nozzle_placement.hpp"

namespace qalt2morv::mechanical {

namespace {

using nozzle_function::kInlet;
using nozzle_function::kOutlet;
using nozzle_function::kSeparateOutlet;

constexpr int kShellInletCountLine = 451;
constexpr int kShellOutletCountLine = 452;
constexpr int kTubeInletCountLine = 453;
constexpr int kTubeOutletCountLine = 454;

// The inlets, outlets and separate outlets in slots [first, last) of the nozzle table.
struct Placed {
  int inlets = 0;
  int outlets = 0;
  int separate_outlets = 0;
};

Placed placed_in(const ConversionState& s, int first, int last) {
  Placed p;
  for (int i = first; i < last; ++i) {
    const float f = s.nozzles[static_cast<std::size_t>(i)].function;
    p.inlets += f == kInlet ? 1 : 0;
    p.outlets += f == kOutlet ? 1 : 0;
    p.separate_outlets += f == kSeparateOutlet ? 1 : 0;
  }
  return p;
}

// The rule a note names, in the pieces it is worded from: they are joined only for a note.
struct RuleWords {
  std::string_view first;
  std::string_view then = {};
};

constexpr std::string_view kSeparateOutletsCounted = " (its separate outlets counted)";

// A note when the deck has the line and asked for more than was placed.
void note_count(ConversionState& s, int line, float given, int placed, RuleWords rule,
                std::string_view counted = {}) {
  if (line > s.line_count || !(std::trunc(given) > static_cast<float>(placed))) return;
  if (noted_without_texts(s, NoteKind::capped, line)) return;
  std::string found = shown_value(given);
  std::string message;
  // " given, ", the placed count and " placed: " take fewer than 24 characters.
  message.reserve(found.size() + 24 + rule.first.size() + rule.then.size() + counted.size());
  message += found;
  message += " given, ";
  append_whole(message, placed);
  message += " placed: ";
  message += rule.first;
  message += rule.then;
  message += counted;
  add_note(s, NoteKind::capped, line, std::move(found), std::move(message));
}

void note_outlets(ConversionState& s, int line, float given, const Placed& p, RuleWords rule) {
  note_count(s, line, given, p.outlets + p.separate_outlets, rule,
             p.separate_outlets == 0 ? std::string_view() : kSeparateOutletsCounted);
}

// What each shell letter's pattern places, for the note.
const char* shell_pattern_rule(float type) {
  if (type == shell_type::kE) return "a one-pass (E) shell takes at most 4 inlets and 4 outlets";
  if (type == shell_type::kF) return "a two-pass (F) shell takes 1 inlet and 1 outlet";
  if (type == shell_type::kG) return "a split-flow (G) shell takes 1 inlet and 1 outlet";
  if (type == shell_type::kH) return "a double split-flow (H) shell takes 2 inlets and 2 outlets";
  if (type == shell_type::kJ)
    return "a divided-flow (J) shell takes 1 inlet and 2 outlets, or 2 inlets and 1 outlet";
  if (type == shell_type::kK) return "a kettle (K) shell takes 1 to 5 inlets and 1 to 4 outlets";
  if (type == shell_type::kX)
    return "a cross-flow (X) shell takes 1 to 5 inlets, each with an outlet opposite";
  return nullptr;  // no shell-side nozzles: the shell type itself is noted as unrecognised
}

// The tube side's inlet, outlet and separate outlet stand right before its further nozzles.
int first_tube_slot(const ConversionState& s) {
  const int base = s.tube_split_outlet_nps > 0.0f ? 3 : 2;
  const int first = s.first_additional_tube_slot - base;
  return first > 0 ? first : 0;  // 0 as well before any layout
}

void note_shell_side(ConversionState& s) {
  const char* pattern = shell_pattern_rule(s.shell_type_code);
  if (pattern == nullptr) return;
  const RuleWords rule{pattern};
  const Placed p = placed_in(s, 0, first_tube_slot(s));
  note_count(s, kShellInletCountLine, s.shell_inlet_nozzle_count, p.inlets, rule);
  note_outlets(s, kShellOutletCountLine, s.shell_outlet_nozzle_count, p, rule);
}

// The tube side always has its inlet and outlet; further ones (up to 4 of each) go in only
// when all of them fit in the slots left, and when the inlets do not, the outlets stay out too.
void note_tube_side(ConversionState& s) {
  const int inlets = whole_count(s.tube_inlet_nozzle_count, 0, kMostTubeSideNozzles);
  const int outlets = whole_count(s.tube_outlet_nozzle_count, 0, kMostTubeSideNozzles);
  int next = s.first_additional_tube_slot;
  const bool inlets_fit = inlets <= 1 || next + inlets <= kNozzleSlots;
  if (inlets > 1 && inlets_fit) next += inlets - 1;
  const bool outlets_fit = inlets_fit && (outlets <= 1 || next + outlets <= kNozzleSlots);
  constexpr std::string_view kRule = "the tube side takes 1 to 4 inlets and 1 to 4 outlets";
  constexpr std::string_view kFull =
      "the nozzle table's 15 slots (A to O) leave no room for the further tube-side ";
  const Placed p = placed_in(s, first_tube_slot(s), kNozzleSlots);
  note_count(s, kTubeInletCountLine, s.tube_inlet_nozzle_count, p.inlets,
             inlets_fit ? RuleWords{kRule} : RuleWords{kFull, "inlets"});
  note_outlets(s, kTubeOutletCountLine, s.tube_outlet_nozzle_count, p,
               outlets_fit  ? RuleWords{kRule}
               : inlets_fit ? RuleWords{kFull, "outlets"}
                            : RuleWords{kFull, "inlets, and then none for the outlets"});
}

}  // namespace

void note_capped_nozzle_counts(ConversionState& s) {
  note_shell_side(s);
  note_tube_side(s);
}

}  // namespace qalt2morv::mechanical
