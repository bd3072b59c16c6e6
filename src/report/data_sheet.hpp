// The data sheet above the drawing: per side the fluid, flow, temperatures and pressures,
// then the construction (type, shell, tubes, passes, baffles, materials, shells in series
// and parallel, orientation), each value from its record with the record's key.
#pragma once

#include <string>

#include "report/drawing/exchanger_model.hpp"

namespace qalt2morv::page {

// type_as_written: deck line 19's type as the deck writes it ("AJ21S"); letters_used: the
// letters the conversion read from it ("AJS").
std::string data_sheet_section(const ExchangerModel& m, const std::string& type_as_written,
                               const std::string& letters_used);

// A value as the page shows it: its meaning for a code the host's tables name, else its
// number in shortest form, then its unit; wrapped with data-key, data-occurrence and
// data-value (the text as written) so it can be checked against the keyword file. A value
// the file lacks shows as a dash.
std::string shown_value(const KeyedValue& v, const std::string& unit_suffix);

}  // namespace qalt2morv::page
