/*
 * Writes the report's nozzle schedule: a table with one row per nozzle-table entry, slot A first,
 * giving side, function, nominal size, location, angle and any belts at the nozzle's location.
 * nozzle_schedule_section walks m.tables.nozzles and calls schedule_row for each; the row quotes
 * each entry's written text for the figures and turns its parsed number into words through
 * location_words, angle_words or, for an air cooler, the header table. Every cell goes through
 * html_text, so cp1252 bytes such as the one after the angle become UTF-8.
 */
#include "report/nozzle_schedule.hpp"

#include <cmath>
#include <string_view>

#include "core/host_code_meanings.hpp"
#include "core/host_codes.hpp"
#include "report/drawing/nozzle_drawing.hpp"
#include "report/drawing/nozzle_positions.hpp"
#include "report/markup/page_text.hpp"
#include "report/value_units.hpp"

namespace qalt2morv::page {
namespace {

// Only shell-side nozzles get belts. A dome with a blank location is skipped, since its number 0
// would otherwise match a nozzle whose location is also 0; two domes at one location give "belt A,
// belt C".
std::string belt_of(const ExchangerModel& m, const TableNozzle& n) {
  if (n.side != Side::shell) return {};
  std::string belts;
  for (const TableDome& d : m.tables.domes) {
    if (!d.location.blank() && d.location.number == n.location.number)
      belts += (belts.empty() ? "belt " : ", belt ") + std::string(1, d.slot);
  }
  return belts;
}

// An air cooler's head locations are its headers, where the drawing puts them; it has no
// shell, so a location along one falls on the tube bundle.
struct HeaderWords {
  float location;
  std::string_view words;
};
// Looked up before the shell range, so a header code always wins over the range test.
constexpr HeaderWords kAirCoolerLocations[] = {
    {location::kFrontHeadAxial, "axial on the front header"},
    {location::kFrontHeadCylinder, "on the front header"},
    {location::kRearEndCylinder, "on the rear header"},
    {location::kRearEndAxial, "axial on the rear header"},
};

std::string air_cooler_location_words(const WrittenNumber& location) {
  for (const HeaderWords& h : kAirCoolerLocations) {
    if (code(h.location) == location.number) return std::string(h.words);
  }
  if (location.number >= code(location::kShellStart) &&
      location.number <= code(location::kShellEnd))
    return "on the tube bundle (an air cooler has no shell)";
  return location_words(location);
}

std::string schedule_row(const ExchangerModel& m, const TableNozzle& n) {
  const std::string size = n.diameter.blank() ? std::string("-")
                                              : shortest_number(n.diameter.written) +
                                                    unit_suffix(Unit::diameter, m.unit_system);
  const std::string location = n.location.blank()
                                   ? std::string("blank")
                                   : shortest_number(n.location.written) + ": " +
                                         (m.air_cooler() ? air_cooler_location_words(n.location)
                                                         : location_words(n.location));
  // A blank angle shows "0", matching the 0 its number holds, which angle_words then reads.
  const std::string angle =
      (n.angle.blank() ? std::string("0") : shortest_number(n.angle.written)) +
      "\xB0: " + angle_words(n.angle);
  return "<tr class=\"" + std::string(n.side == Side::shell ? "shell-side" : "tube-side") + "\"" +
         nozzle_attributes(n) + "><td>" + std::string(1, n.slot) + "</td><td>" +
         (n.side == Side::shell ? "shell" : "tube") + "</td><td>" +
         html_text(function_name(n.function)) + "</td><td>" + html_text(size) + "</td><td>" +
         html_text(location) + "</td><td>" + html_text(angle) + "</td><td>" +
         html_text(belt_of(m, n)) + "</td></tr>";
}

}  // namespace

// The shell's start and end codes are skipped in the table so the range below words them: with a
// shell from 2.5 to 7.5, location 5 gives (5 - 2.5) / 5 * 100 = 50 %.
std::string location_words(const WrittenNumber& location) {
  for (const CodeMeaning& c : kLocationCodes) {
    if (c.code != location::kShellStart && c.code != location::kShellEnd &&
        code(c.code) == location.number)
      return std::string(c.meaning);
  }
  const double start = code(location::kShellStart), end = code(location::kShellEnd);
  // Tested before the range so the end reads as itself, not as 100 %.
  if (location.number == end) return "end of the shell (over the U-bends of a U-tube bundle)";
  if (location.number >= start && location.number <= end) {
    const long percent = std::lround((location.number - start) / (end - start) * 100.0);
    return "along the shell, " + std::to_string(percent) + " % of its length from the front";
  }
  return "not a location of the nozzle table";
}

// Only an exact match with a code names the angle; every other number falls through.
std::string angle_words(const WrittenNumber& angle) {
  for (const CodeMeaning& c : kAngleCodes) {
    if (code(c.code) == angle.number) return std::string(c.meaning);
  }
  return "between the quarters";
}

std::string nozzle_schedule_section(const ExchangerModel& m) {
  std::string s =
      "<section id=\"nozzle-schedule\"><h2>Nozzle schedule</h2><table class=\"schedule\">"
      "<tr><th>Slot</th><th>Side</th><th>Function</th><th>Nominal size</th><th>Location</th>"
      "<th>Angle</th><th>Belt</th></tr>";
  for (const TableNozzle& n : m.tables.nozzles) s += schedule_row(m, n);
  // The empty message spans all seven header columns.
  if (m.tables.nozzles.empty())
    s += "<tr><td colspan=\"7\">The file has no nozzle table.</td></tr>";
  return s + "</table></section>";
}

}  // namespace qalt2morv::page
