// The elevation of an air-cooled exchanger's bay: the tube bundle between its two headers,
// a line per tube row, and the fans below it (forced draft) or above it (induced draft).
#pragma once

#include <string>

#include "report/drawing/drawing_frame.hpp"
#include "report/markup/svg_builder.hpp"

namespace qalt2morv::page {

struct AirCoolerCounts {
  int tube_rows = 0;
  int fans_per_bay = 0;
  bool induced_draft = false;
};

// A header box's depth in the drawing, against which nozzle widths are scaled.
inline constexpr double kHeaderDepth = 92.0;

// Draws the bay into svg; the headers take the tube-side nozzles (1 and 2 on the inlet
// header at the left, 8 and 9 on the return header at the right), each header drawn long
// enough for the radial nozzles on it (room).
Frame draw_air_cooler(const AirCoolerCounts& counts, const HeadRoom& room, SvgBuilder& svg);

}  // namespace qalt2morv::page
