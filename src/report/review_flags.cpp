// Every rule compares codes exactly, as the conversion does, so a flag fires on the values
// the keyword file carries and on nothing read between its lines.
#include "report/review_flags.hpp"

#include <cmath>
#include <string>

#include "core/host_codes.hpp"
#include "report/markup/page_text.hpp"
#include "report/value_units.hpp"

namespace qalt2morv::page {
namespace {

// The nozzle table's record keys, indexed by the rules below as 0 function, 1 location and 2
// angle; each flag lists only those records its finding rests on.
constexpr std::string_view kNozzleKeys[] = {"NozFunctionA-O", "NozLocA-O", "NozOriAngA-O"};

// The slot is one character appended to the text, so slot 'A' reads "nozzle A".
std::string slot_text(const TableNozzle& n) { return std::string("nozzle ") + n.slot; }

bool is(const WrittenNumber& v, float host_code) { return v.number == code(host_code); }

// Each end of the exchanger has two locations, an axial one on the head cover and one on the
// cylinder; a nozzle at any other location is at neither end.
bool at_front(const TableNozzle& n) {
  return is(n.location, location::kFrontHeadAxial) || is(n.location, location::kFrontHeadCylinder);
}
bool at_rear(const TableNozzle& n) {
  return is(n.location, location::kRearEndCylinder) || is(n.location, location::kRearEndAxial);
}

// Gives one flag per nozzle, in table order. A blank angle is written as "0" in the message,
// because it carries no written text to shorten.
void axial_location_radial_angle(const ExchangerModel& m, std::vector<ReviewFlag>& flags) {
  for (const TableNozzle& n : m.tables.nozzles) {
    const bool axial_location =
        is(n.location, location::kFrontHeadAxial) || is(n.location, location::kRearEndAxial);
    // Only axial locations are checked, and an angle equal to the axial code passes.
    if (!axial_location || is(n.angle, angle::kAxial)) continue;
    flags.push_back({"axial-location-radial-angle",
                     slot_text(n) + " is at location " + shortest_number(n.location.written) +
                         " (axial, on a head cover) but its angle is " +
                         (n.angle.blank() ? std::string("0") : shortest_number(n.angle.written)) +
                         ", not 360: it is drawn radially",
                     {kNozzleKeys[1], kNozzleKeys[2]}});
  }
}

// Table order decides: with two tube-side inlets, only the first is compared. The pointer points
// into m's nozzle table and is null when no tube-side nozzle has that function.
const TableNozzle* first_tube_nozzle(const ExchangerModel& m, float function) {
  for (const TableNozzle& n : m.tables.nozzles) {
    if (n.side == Side::tube && is(n.function, function)) return &n;
  }
  return nullptr;
}

void even_passes_opposite_ends(const ExchangerModel& m, std::vector<ReviewFlag>& flags) {
  const double passes = m.tube_passes.number();
  // Zero, negative or odd pass counts and fractional ones end the check: 4 passes gives fmod 0 and
  // goes on, while 3 gives 1 and 2.5 gives 0.5, and both return.
  if (passes <= 0 || std::fmod(passes, 2.0) != 0.0) return;
  const TableNozzle* in = first_tube_nozzle(m, nozzle_function::kInlet);
  const TableNozzle* out = first_tube_nozzle(m, nozzle_function::kOutlet);
  // A missing inlet or outlet gives no flag rather than a guess.
  if (in == nullptr || out == nullptr) return;
  // Either order counts (inlet front with outlet rear, or the reverse). A nozzle on neither end,
  // or both on one end, passes.
  if (!((at_front(*in) && at_rear(*out)) || (at_rear(*in) && at_front(*out)))) return;
  flags.push_back({"even-passes-opposite-ends",
                   shortest_number(m.tube_passes.value.written) +
                       " tube passes (even) bring the tube side back to the end it entered, but "
                       "inlet " +
                       std::string(1, in->slot) + " and outlet " + std::string(1, out->slot) +
                       " are at opposite ends",
                   {m.tube_passes.key, kNozzleKeys[0], kNozzleKeys[1]}});
}

void otl_beyond_shell(const ExchangerModel& m, std::vector<ReviewFlag>& flags) {
  // Both values must be present, and only a strictly larger limit flags: a limit of 600 in a 590
  // shell fires, while 600 in a 600 shell does not.
  if (!m.otl.present() || !m.shell_id.present() || m.otl.number() <= m.shell_id.number()) return;
  flags.push_back({"otl-beyond-shell",
                   "the outer tube limit " + shortest_number(m.otl.value.written) +
                       " is larger than the shell's inside diameter " +
                       shortest_number(m.shell_id.value.written),
                   {m.otl.key, m.shell_id.key}});
}

void kettle_vapour_outlet_at_bottom(const ExchangerModel& m, std::vector<ReviewFlag>& flags) {
  // Only shell type K is checked. After that there is one flag for each shell-side outlet whose
  // angle equals the bottom code.
  if (!is(m.shell_type.value, shell_type::kK)) return;
  for (const TableNozzle& n : m.tables.nozzles) {
    if (n.side != Side::shell || !is(n.function, nozzle_function::kOutlet) ||
        !is(n.angle, angle::kBottom))
      continue;
    flags.push_back(
        {"kettle-vapour-outlet-at-bottom",
         "kettle: the shell-side (vapour) outlet " + slot_text(n) + " points down (angle 180)",
         {m.shell_type.key, kNozzleKeys[0], kNozzleKeys[2]}});
  }
}

void shell_sizes_without_shell_nozzles(const ExchangerModel& m, std::vector<ReviewFlag>& flags) {
  bool sized = false;
  // Sizes count as given only when some entry is above zero, so a list of zeros or blanks never
  // flags.
  for (const WrittenNumber& e : m.shell_nozzle_sizes.entries) sized = sized || e.number > 0;
  if (!sized) return;
  for (const TableNozzle& n : m.tables.nozzles) {
    // The first shell-side nozzle ends the rule, so the flag fires only when the table holds none.
    if (n.side == Side::shell) return;
  }
  flags.push_back({"shell-sizes-without-shell-nozzles",
                   "shell-side nozzle sizes are given but the nozzle table has no shell-side "
                   "nozzle",
                   {m.shell_nozzle_sizes.key, kNozzleKeys[0]}});
}

// The layout fills shell-side slots by the shell letter of deck line 19, whatever else the
// deck describes: on an air cooler, which has no shell, they have nowhere to be.
void shell_nozzles_on_air_cooler(const ExchangerModel& m, std::vector<ReviewFlag>& flags) {
  if (!m.air_cooler()) return;
  std::string slots;
  for (const TableNozzle& n : m.tables.nozzles) {
    // Collects every shell-side slot into one comma-separated list, "A, C", so all of them share a
    // single flag.
    if (n.side == Side::shell) slots += (slots.empty() ? "" : ", ") + std::string(1, n.slot);
  }
  if (slots.empty()) return;
  flags.push_back({"shell-nozzles-on-air-cooler",
                   "an air cooler has no shell, yet nozzles " + slots +
                       " are shell-side nozzles; drawn on the tube bundle",
                   {kNozzleKeys[0], kNozzleKeys[1], m.tube_rows.key}});
}

void belt_without_place(const ExchangerModel& m, std::vector<ReviewFlag>& flags) {
  // Each dome gets at most one flag. On an air cooler the no-shell message wins even when the
  // location is also blank. The dome keys are written out here because kNozzleKeys holds only
  // nozzle records.
  for (const TableDome& d : m.tables.domes) {
    const std::string belt = std::string("belt ") + d.slot;
    if (m.air_cooler()) {
      flags.push_back({"belt-without-place",
                       belt + ": a vapour belt on an air cooler, which has no shell; not drawn",
                       {"NozDomType", m.tube_rows.key}});
    } else if (d.location.blank()) {
      flags.push_back({"belt-without-place",
                       belt + " has no location; not drawn",
                       {"NozDomType", "NozDomLoc"}});
    }
  }
}

void shell_letter_read_as_another(const ExchangerModel& m, std::string_view written,
                                  std::vector<ReviewFlag>& flags) {
  // The shell letter is the second non-blank character: "AES" gives first 0 and letter 'E', which
  // passes, while " AQS" gives first 1 and letter 'Q', which flags. Text that is all blanks or
  // only one character long is skipped.
  const std::size_t first = written.find_first_not_of(' ');
  if (m.air_cooler() || !m.shell_type.present() || first == std::string_view::npos ||
      first + 1 >= written.size())
    return;
  const char letter = written[first + 1];
  if (std::string_view("EFGHJKX").find(letter) != std::string_view::npos) return;
  flags.push_back({"shell-letter-read-as-another",
                   std::string("shell letter ") + letter +
                       " is not a TEMA shell, yet the file carries shell type code " +
                       shortest_number(m.shell_type.value.written),
                   {m.shell_type.key}});
}

}  // namespace

const std::vector<ReviewRule>& review_rules() {
  // Built once on first call, after which every call returns the same vector. The names must match
  // those the rules push and follow the call order in review_flags.
  static const std::vector<ReviewRule> rules = {
      {"axial-location-radial-angle", "a nozzle at location 1 or 9 whose angle is not 360"},
      {"even-passes-opposite-ends",
       "an even number of tube passes with the first tube-side inlet and outlet at opposite ends"},
      {"otl-beyond-shell", "an outer tube limit larger than the shell's inside diameter"},
      {"kettle-vapour-outlet-at-bottom", "a kettle's shell-side outlet at angle 180"},
      {"shell-sizes-without-shell-nozzles",
       "shell-side nozzle sizes given but no shell-side nozzle in the nozzle table"},
      {"shell-nozzles-on-air-cooler",
       "an air cooler (tube rows in the file) with shell-side nozzles in the nozzle table"},
      {"belt-without-place", "a vapour belt on an air cooler, or one without a location"},
      {"shell-letter-read-as-another",
       "a shell letter other than E, F, G, H, J, K or X in the type as written, read as a shell "
       "code all the same"},
  };
  return rules;
}

// Runs the rules in a fixed order, so the flags come grouped by rule in that order and, within a
// rule, in table order. It returns an empty vector when nothing fires.
std::vector<ReviewFlag> review_flags(const ExchangerModel& m, std::string_view type_as_written) {
  std::vector<ReviewFlag> flags;
  axial_location_radial_angle(m, flags);
  even_passes_opposite_ends(m, flags);
  otl_beyond_shell(m, flags);
  kettle_vapour_outlet_at_bottom(m, flags);
  shell_sizes_without_shell_nozzles(m, flags);
  shell_nozzles_on_air_cooler(m, flags);
  belt_without_place(m, flags);
  shell_letter_read_as_another(m, type_as_written, flags);
  return flags;
}

}  // namespace qalt2morv::page
