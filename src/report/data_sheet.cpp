// Values that the file does not hold are shown as a dash (the conversion writes no 0), so a
// blank on the sheet never looks like a measured zero.
#include "report/data_sheet.hpp"

#include <string_view>
#include <vector>

#include "core/host_code_meanings.hpp"
#include "report/markup/page_text.hpp"
#include "report/value_units.hpp"

namespace qalt2morv::page {
namespace {

// Returns the meaning of the first entry in the host's table for this key whose code, passed
// through code(), equals the value's number. It returns an empty string when nothing matches, and
// shown_value then shows the number with its unit.
std::string meaning_of(const KeyedValue& v) {
  for (const CodeMeaning& c : code_meanings(v.key)) {
    if (code(c.code) == v.number()) return std::string(c.meaning);
  }
  return {};
}

// One row of the side table. The pointers refer to records of the model, so a row must not outlive
// it.
struct SideRow {
  std::string_view name;
  const KeyedValue* shell;
  const KeyedValue* tube;
  Unit unit;
};

// Fluid, flow and operating pressure are held per hot and cold stream and are swapped into the
// shell and tube columns here. Temperatures and design values are already held per shell and tube
// and are used as they stand.
std::string side_table(const ExchangerModel& m) {
  // The stream records name the hot and the cold stream; the side follows from where the hot
  // stream flows.
  const bool hot_tubes = m.hot_in_tubes();
  // With the hot stream in the tubes, the shell column shows the cold fluid and the tube column
  // the hot one; otherwise the reverse.
  const KeyedValue& fluid_shell = hot_tubes ? m.fluid_cold : m.fluid_hot;
  const KeyedValue& fluid_tube = hot_tubes ? m.fluid_hot : m.fluid_cold;
  const std::vector<SideRow> rows = {
      {"Fluid", &fluid_shell, &fluid_tube, Unit::none},
      {"Flow rate", hot_tubes ? &m.flow_cold : &m.flow_hot, hot_tubes ? &m.flow_hot : &m.flow_cold,
       Unit::system},
      {"Inlet temperature", &m.temp_in_shell, &m.temp_in_tube, Unit::system},
      {"Outlet temperature", &m.temp_out_shell, &m.temp_out_tube, Unit::system},
      {"Operating inlet pressure", hot_tubes ? &m.oper_press_cold : &m.oper_press_hot,
       hot_tubes ? &m.oper_press_hot : &m.oper_press_cold, Unit::system},
      {"Design pressure", &m.design_press_shell, &m.design_press_tube, Unit::system},
      {"Design temperature", &m.design_temp_shell, &m.design_temp_tube, Unit::system},
  };
  // An air cooler has no shell: its shell-side records hold the air outside the tubes.
  std::string t =
      std::string("<table class=\"sheet sides\"><tr><th></th><th class=\"shell-text\">") +
      (m.air_cooler() ? "Air side" : "Shell side") +
      "</th><th class=\"tube-text\">Tube side</th></tr>";
  // Both cells take one suffix, from the row's unit kind in the model's unit system.
  for (const SideRow& r : rows) {
    t += "<tr><th>" + std::string(r.name) + "</th><td>" +
         shown_value(*r.shell, unit_suffix(r.unit, m.unit_system)) + "</td><td>" +
         shown_value(*r.tube, unit_suffix(r.unit, m.unit_system)) + "</td></tr>";
  }
  return t + "</table>";
}

// The name goes in unescaped, and every caller passes a literal. Values must already be markup
// built by shown_value or html_text.
std::string item(std::string_view name, const std::string& values) {
  return "<tr><th>" + std::string(name) + "</th><td>" + values + "</td></tr>";
}

std::string with(const ExchangerModel& m, const KeyedValue& v, Unit unit) {
  return shown_value(v, unit_suffix(unit, m.unit_system));
}

// Adds the letters used in parentheses only when they differ from the written type: "AJ21S" read
// as "AJS" adds "(AJS)", while "AES" read as "AES" adds nothing.
std::string type_item(const ExchangerModel& m, const std::string& written,
                      const std::string& letters) {
  if (m.air_cooler()) return item("Type", "air-cooled exchanger");
  // An empty written type shows as a dash, like a record the file lacks.
  std::string v = "<span class=\"type-written\">" + html_text(written.empty() ? "-" : written) +
                  "</span> as written; read as front head " + shown_value(m.front_head, {}) +
                  ", shell " + shown_value(m.shell_type, {}) + ", rear head " +
                  shown_value(m.rear_head, {});
  if (!letters.empty() && letters != written) v += " (" + html_text(letters) + ")";
  return item("Type", v);
}

// The inside diameter wins, and the nominal pipe size shows only when it is absent. Kettle sizes
// and the outer tube limit appear only when present, while the series and parallel counts always
// appear, as dashes if absent.
std::string shell_items(const ExchangerModel& m) {
  std::string s;
  if (m.shell_id.present()) {
    s += item("Shell inside diameter", with(m, m.shell_id, Unit::diameter));
  } else if (m.shell_nps.present()) {
    s += item("Shell, nominal pipe size", with(m, m.shell_nps, Unit::diameter));
  }
  if (m.kettle_id.present())
    s += item("Kettle inside diameter", with(m, m.kettle_id, Unit::diameter));
  if (m.kettle_nps.present())
    s += item("Kettle, nominal pipe size", with(m, m.kettle_nps, Unit::diameter));
  if (m.otl.present()) s += item("Outer tube limit", with(m, m.otl, Unit::diameter));
  s += item("Shells in series, in parallel",
            shown_value(m.shells_in_series, {}) + ", " + shown_value(m.shells_in_parallel, {}));
  return s;
}

std::string tube_items(const ExchangerModel& m) {
  const std::string system = unit_suffix(Unit::system, m.unit_system);
  // OD, wall and pitch take the unit system's suffix, and the length takes its own tube-length
  // unit.
  std::string s = item("Tubes, OD x wall x length", shown_value(m.tube_od, system) + " x " +
                                                        shown_value(m.tube_wall, system) + " x " +
                                                        with(m, m.tube_length, Unit::tube_length));
  // For an air cooler the count and passes come from the per-bundle records.
  s += item("Tube count, passes",
            shown_value(m.air_cooler() ? m.tubes_per_bundle : m.tube_count, {}) + ", " +
                shown_value(m.air_cooler() ? m.passes_per_bundle : m.tube_passes, {}));
  s += item("Tube pitch, layout angle",
            shown_value(m.tube_pitch, system) + ", " + with(m, m.tube_pattern, Unit::degrees));
  s += item("Tube type", shown_value(m.tube_type, {}));
  return s;
}

std::string baffle_items(const ExchangerModel& m) {
  if (m.air_cooler()) return {};
  return item("Baffles: type, cut, spacing, count",
              shown_value(m.baffle_type, {}) + ", " + with(m, m.baffle_cut, Unit::percent) + ", " +
                  with(m, m.baffle_spacing, Unit::system) + ", " + shown_value(m.baffle_count, {}));
}

std::string other_items(const ExchangerModel& m) {
  std::string s;
  // These three apply to a shell unit only; an air cooler instead adds bay, bundle, fan and draft
  // figures below.
  if (!m.air_cooler()) {
    s += item("Double tubesheet, impingement protection, expansion joint",
              shown_value(m.tubesheet_type, {}) + ", " + shown_value(m.impingement, {}) + ", " +
                  shown_value(m.expansion_joint, {}));
  }
  // The host's material tables give numbers only; the page says so rather than name one.
  const auto material = [](const KeyedValue& v) {
    // The prefix goes only on a present value, so a missing material stays a bare dash.
    return (v.present() ? std::string("host material ") : std::string()) + shown_value(v, {});
  };
  s += item("Materials: tubes, shell (codes of the host's tables, which give no names)",
            material(m.tube_material) + ", " + material(m.shell_material));
  s += item("Orientation", shown_value(m.position, {}));
  if (m.air_cooler()) {
    s += item("Bays, bundles in parallel, fans per bay", shown_value(m.bays, {}) + ", " +
                                                             shown_value(m.bundles, {}) + ", " +
                                                             shown_value(m.fans_per_bay, {}));
    s += item("Draft, tube rows", shown_value(m.draft, {}) + ", " + shown_value(m.tube_rows, {}));
  }
  return s;
}

}  // namespace

std::string shown_value(const KeyedValue& v, const std::string& unit_suffix) {
  // A missing record still carries its key, so the dash can be traced to its record.
  if (!v.present()) return "<span class=\"v blank\" data-key=\"" + html_text(v.key) + "\">-</span>";
  const std::string meaning = meaning_of(v);
  const bool number = v.value.is_number;
  const std::string shown = !meaning.empty() ? html_text(meaning)
                            : number         ? html_text(shortest_number(v.value.written))
                                             : html_text(v.value.written);
  // The unit suffix is dropped when a meaning is shown. data-value keeps the written text, so a
  // shortened number can be compared with the file.
  return "<span class=\"v\" data-key=\"" + html_text(v.key) + "\" data-occurrence=\"" +
         std::to_string(v.occurrence) + "\" data-value=\"" + html_text(v.value.written) + "\">" +
         shown + (meaning.empty() ? html_text(unit_suffix) : std::string()) + "</span>";
}

std::string data_sheet_section(const ExchangerModel& m, const std::string& type_as_written,
                               const std::string& letters_used) {
  // A builder that returns empty, as baffle_items does for an air cooler, adds no row to the
  // construction table.
  std::string s = "<section id=\"data-sheet\"><h2>Data sheet</h2><div class=\"sheet-columns\">";
  s += side_table(m);
  s += "<table class=\"sheet construction\">" + type_item(m, type_as_written, letters_used) +
       shell_items(m) + tube_items(m) + baffle_items(m) + other_items(m) + "</table>";
  return s + "</div></section>";
}

}  // namespace qalt2morv::page
