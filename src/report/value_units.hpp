// The unit a value is shown with: named only where the deck layout or a scaling rule of the
// conversion names it; otherwise the unit system's name, never a guessed unit.
#pragma once

#include <string>

#include "report/drawing/exchanger_model.hpp"

namespace qalt2morv::page {

enum class Unit {
  none,         // a count or a code
  diameter,     // shell, kettle and outer tube limit diameters and nominal sizes: in or mm
  tube_length,  // the scaled tube length: in (US customary) or mm (SI); metric stays unscaled
  percent,      // baffle cuts, in percent of the shell diameter
  degrees,      // nozzle angles and the tube layout angle
  system,       // in the deck's unit system, which names no unit for it
};

// " in", " mm", " %", the degree sign, " (US customary units)"; empty for Unit::none or when
// the file names no unit system. Code page 1252 text, as the deck's, for html_text().
std::string unit_suffix(Unit unit, const KeyedValue& unit_system);

// "US customary", "SI", "metric"; empty when the file names none.
std::string unit_system_name(const KeyedValue& unit_system);

// The shortest decimal that reads back to the same single-precision value as written:
// "85.300003" -> "85.3", "3.333333" -> "3.333333"; text that is no number stays as it is.
std::string shortest_number(const std::string& written);

}  // namespace qalt2morv::page
