// The nozzle schedule: one row per used slot of the nozzle table, in slot order, with the
// same data attributes and colours as the nozzle drawn for it.
#pragma once

#include <string>

#include "report/drawing/exchanger_model.hpp"

namespace qalt2morv::page {

std::string nozzle_schedule_section(const ExchangerModel& m);

// "on the front head cylinder"; a location between the named points along the shell is
// said as the fraction of the shell's length from its front end.
std::string location_words(const WrittenNumber& location);

// "on top"; a blank angle is 0, on top.
std::string angle_words(const WrittenNumber& angle);

}  // namespace qalt2morv::page
