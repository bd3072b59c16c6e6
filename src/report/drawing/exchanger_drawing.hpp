// The drawing of a converted deck as inline SVG: a shell-and-tube exchanger after its TEMA
// letters, or an air cooler's bay when the file has tube rows, with every nozzle and belt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/drawing/exchanger_model.hpp"

namespace qalt2morv::page {

// title: what the drawing is of (escaped HTML); type_as_written: deck line 19's type as the
// deck writes it ("AJ21S"), named in the caption beside the heads drawn (none when empty).
std::string exchanger_svg(const ExchangerModel& exchanger, std::string_view title,
                          std::string_view type_as_written);

}  // namespace qalt2morv::page
