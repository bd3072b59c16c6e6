// Deck lines 226 to 250: fan data, design pressures and temperatures with their defaults,
// the yes/no construction choices, the hot side with the phase codes, shell and kettle sizes.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/host_codes.hpp"
#include "core/numeric_helpers.hpp"
#include "deck/deck_decoding.hpp"
#include "deck/deck_notes.hpp"
#include "deck/deck_steps.hpp"
#include "deck/deck_words.hpp"

namespace qalt2morv::deck {

namespace {

// A design pressure the deck leaves at 0 is set some 10 % above the operating pressure
// (taken as absolute, hence the 14.7), rounded down to a multiple of 10, and never below 75.
float default_design_pressure(float operating_pressure) {
  if (operating_pressure < 84.0f) return 75.0f;
  return 10.0f * std::trunc(((operating_pressure - 14.7f) * 1.1f + 10.0f) / 10.0f);
}

// A design temperature the deck leaves at 0 lies a margin beyond the hotter of inlet and
// outlet, rounded away from zero to a multiple of 10.
float default_design_temperature(float inlet, float outlet) {
  const float t = std::max(inlet, outlet);
  if (t >= 0.0f) return round_to_step(t + 59.9f, 1.0f, 10.0f);
  return round_to_step(t - 9.9f, -1.0f, 10.0f);
}

// The longest "from ..." text a design default gets: two sources, each with a field name of
// at most 24 characters, a value of at most 15 and a line number, and the longer rule.
constexpr std::size_t kLongestDesignSource = 200;

// "shell_inlet_pressure 150 (deck line 133)": where a default came from, for its note.
void append_source(std::string& text, std::string_view side, std::string_view quantity, float value,
                   int line) {
  text += side;
  text += '_';
  text += quantity;
  text += ' ';
  append_shown_value(text, value);
  text += " (deck line ";
  append_whole(text, line);
  text += ')';
}

// The rule of default_design_pressure in words, so that a reviewer can redo the figure.
void append_design_pressure_rule(std::string& text, float operating_pressure) {
  if (operating_pressure < 84.0f) {
    text += ", below 84, so the least design pressure";
    return;
  }
  text += ": (";
  append_shown_value(text, operating_pressure);
  text += " - 14.7) x 1.1 + 10, rounded down to a multiple of 10";
}

void default_design_pressure_on(State& s, int line, float& pressure, std::string_view side,
                                float operating_pressure, int operating_line) {
  if (pressure != 0.0f) return;
  pressure = default_design_pressure(operating_pressure);
  if (noted_without_texts(s, NoteKind::default_value, line)) return;
  std::string message = default_message(s, line, pressure, kLongestDesignSource);
  message += "from ";
  append_source(message, side, "inlet_pressure", operating_pressure, operating_line);
  append_design_pressure_rule(message, operating_pressure);
  add_default_note(s, line, std::move(message));
}

// The rule of default_design_temperature in words.
std::string_view design_temperature_rule(float inlet, float outlet) {
  if (std::max(inlet, outlet) >= 0.0f) return ", plus 59.9, rounded up to a multiple of 10";
  return ", minus 9.9, rounded down to a multiple of 10";
}

void default_design_temperature_on(State& s, int line, float& temperature, std::string_view side,
                                   float inlet, float outlet, int inlet_line) {
  if (temperature != 0.0f) return;
  temperature = default_design_temperature(inlet, outlet);
  if (noted_without_texts(s, NoteKind::default_value, line)) return;
  std::string message = default_message(s, line, temperature, kLongestDesignSource);
  message += "from the larger of ";
  append_source(message, side, "inlet_temperature", inlet, inlet_line);
  message += " and ";
  append_source(message, side, "outlet_temperature", outlet, inlet_line + 1);
  message += design_temperature_rule(inlet, outlet);
  add_default_note(s, line, std::move(message));
}

void default_shell_design_pressure(State& s) {
  default_design_pressure_on(s, 231, s.shell_design_pressure, "shell", s.shell_inlet_pressure, 133);
}

void default_tube_design_pressure(State& s) {
  // The air-cooler records want the tube-side value the deck gave, before any default.
  s.tube_design_pressure_as_given = s.tube_design_pressure;
  default_design_pressure_on(s, 232, s.tube_design_pressure, "tube", s.tube_inlet_pressure, 134);
}

void default_shell_design_temperature(State& s) {
  default_design_temperature_on(s, 233, s.shell_design_temperature, "shell",
                                s.shell_inlet_temperature, s.shell_outlet_temperature, 150);
}

void default_tube_design_temperature(State& s) {
  s.tube_design_temperature_as_given = s.tube_design_temperature;
  default_design_temperature_on(s, 234, s.tube_design_temperature, "tube", s.tube_inlet_temperature,
                                s.tube_outlet_temperature, 152);
}

// A yes/no line holds its one word or anything else; anything else reads as "no". A text
// that is neither blank, the word nor NO is worth a note, since it may be a misspelt yes.
bool yes_word(State& s, int line, const Text40& field, std::string_view word) {
  if (field_is_word(field, word)) return true;
  if (!field_is_blank(field) && !field_is_word(field, "NO")) {
    note_line(s, line, kTextFieldColumns, std::string(word) + " or NO");
  }
  return false;
}

void set_axial_nozzle_flag(State& s) {
  s.axial_nozzle_flag = yes_word(s, 235, s.tube_nozzle_form, "AXIAL") ? kAxialNozzles : 0.0f;
}

void set_tubesheet_type(State& s) {
  s.tubesheet_type_code = yes_word(s, 237, s.double_tubesheet, "YES") ? choice::kYes : choice::kNo;
}

void set_expansion_joint(State& s) {
  s.expansion_joint_code = yes_word(s, 239, s.expansion_joint, "YES") ? choice::kYes : choice::kNo;
}

// Phase code of one stream: 3 when the first inlet quantity exceeds the second, else 2 when
// quantity A is present, else 1. The hot stream compares A with B, the cold one B with A.
float phase_code(float first, float second, float quantity_a) {
  if (first > second) return phase::kMostlyQuantityA;
  if (quantity_a > 0.0f) return phase::kSomeQuantityA;
  return phase::kNoQuantityA;
}

// Any hot side other than 1, an absent line 247 included, counts as the tube side here.
void set_hot_side_and_phases(State& s) {
  s.hot_side_code = static_cast<float>(s.hot_fluid_side);
  const float shell_a = s.shell_quantity_a_in;
  const float shell_b = s.shell_quantity_b_in;
  const float tube_a = s.tube_quantity_a_in;
  const float tube_b = s.tube_quantity_b_in;
  if (s.hot_side_code == hot_side::kShell) {
    s.hot_phase_code = phase_code(shell_a, shell_b, shell_a);
    s.cold_phase_code = phase_code(tube_b, tube_a, tube_a);
  } else {
    s.hot_phase_code = phase_code(tube_a, tube_b, tube_a);
    s.cold_phase_code = phase_code(shell_b, shell_a, shell_a);
  }
}

// A kettle's deck diameter is the kettle's own; its tube bundle sits in a cylinder sized
// from the outer tube limit. Diameters below 24 deck length units are taken as pipe. The
// unit system is the one deck line 1 gave: the fallback of deck line 278 comes later.
void set_shell_and_kettle_diameters(State& s) {
  s.shell_cylinder_id = s.shell_diameter;
  if (s.shell_type_code == shell_type::kK) {
    s.kettle_id = s.shell_diameter;
    s.shell_cylinder_id = std::trunc(s.otl_diameter + 0.5f);
  }
  if (s.shell_cylinder_id <= 0.0f) s.shell_cylinder_id = std::trunc(s.otl_diameter + 0.5f);
  if (s.shell_cylinder_id < 24.0f)
    s.shell_cylinder_nps = nominal_pipe_size(s.shell_cylinder_id, s.unit_system);
  if (s.kettle_id < 24.0f) {
    s.kettle_nps = nominal_pipe_size(s.kettle_id, s.unit_system);
    s.kettle_id = 0.0f;
  }
}

constexpr DeckStep kDesignConditions[] = {
    integer(226, DECK_FIELD(fans_per_bay)),
    real(227, DECK_FIELD(fan_diameter)),
    real(230, DECK_FIELD(tube_wall_thickness)),
    tolerant_if_present(231, DECK_FIELD(shell_design_pressure)),
    rule(default_shell_design_pressure),
    tolerant_if_present(232, DECK_FIELD(tube_design_pressure)),
    rule(default_tube_design_pressure),
    tolerant_if_present(233, DECK_FIELD(shell_design_temperature)),
    rule(default_shell_design_temperature),
    tolerant_if_present(234, DECK_FIELD(tube_design_temperature)),
    rule(default_tube_design_temperature),
    text(235, DECK_FIELD(tube_nozzle_form)),
    rule(set_axial_nozzle_flag),
    real(236, DECK_FIELD(otl_diameter)),
    text(237, DECK_FIELD(double_tubesheet)),
    rule(set_tubesheet_type),
    text(238, DECK_FIELD(reserved_238)),
    text(239, DECK_FIELD(expansion_joint)),
    rule(set_expansion_joint),
    real(245, DECK_FIELD(reserved_245)),
    integer(247, DECK_FIELD(hot_fluid_side)),
    rule(set_hot_side_and_phases),
    tolerant_if_present(248, DECK_FIELD(shell_diameter)),
    rule(set_shell_and_kettle_diameters),
    integer(249, DECK_FIELD(reserved_249)),
    real(250, DECK_FIELD(reserved_250)),
};
static_assert(!writes_records(kDesignConditions));

}  // namespace

std::span<const DeckStep> design_condition_steps() { return kDesignConditions; }

void decode_design_conditions(ConversionState& s) { run_steps(kDesignConditions, s, nullptr); }

}  // namespace qalt2morv::deck
