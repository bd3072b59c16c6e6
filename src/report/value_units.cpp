/*
 * Turns the file's unit-system value into a name and a suffix for shown values, and reprints
 * written numbers in the fewest digits that keep their single-precision value. Percent and degree
 * suffixes need no unit system. Diameters, lengths and other units get one only when the system
 * code is listed in kUnitSystemCodes.
 */
#include "report/value_units.hpp"

#include <cstdio>
#include <cstdlib>

#include "core/host_code_meanings.hpp"
#include "core/host_codes.hpp"
#include "report/markup/page_text.hpp"

namespace qalt2morv::page {

std::string unit_system_name(const KeyedValue& unit_system) {
  for (const CodeMeaning& c : kUnitSystemCodes) {
    if (unit_system.present() && code(c.code) == unit_system.number())
      return std::string(c.meaning);
  }
  return {};
}

std::string unit_suffix(Unit unit, const KeyedValue& unit_system) {
  const std::string name = unit_system_name(unit_system);
  if (unit == Unit::none) return {};
  if (unit == Unit::percent) return " %";
  if (unit == Unit::degrees) return "\xB0";
  if (name.empty()) return {};
  const bool us = unit_system.number() == code(unit_system::kUsCustomary);
  const bool si = unit_system.number() == code(unit_system::kSi);
  if (unit == Unit::diameter) return us ? " in" : " mm";
  // A tube length in a system other than US customary or SI, such as metric, falls through to the
  // system's name.
  if (unit == Unit::tube_length && (us || si)) return us ? " in" : " mm";
  return " (" + name + " units)";
}

std::string shortest_number(const std::string& written) {
  double value = 0.0;
  if (!parse_number(written, value)) return written;
  const auto single = static_cast<float>(value);
  char text[48];
  // Tries 1 to 9 significant digits and keeps the first that reads back to the same float:
  // "85.300003" stops at 3 digits as "85.3". Nine digits always suffice for a float.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(single));
    if (static_cast<float>(std::strtod(text, nullptr)) == single) break;
  }
  // Large values keep their whole digits rather than an exponent.
  if (std::string(text).find('e') != std::string::npos) return short_number(written);
  return text;
}

}  // namespace qalt2morv::page
