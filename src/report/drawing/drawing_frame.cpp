// The outline as spans, and location codes placed along the axis.
#include "report/drawing/drawing_frame.hpp"

#include <algorithm>
#include <limits>

#include "core/host_codes.hpp"
#include "report/markup/page_text.hpp"

namespace qalt2morv::page {
namespace {

// Straight-line interpolation of y at x between (x0, y0) and (x1, y1); for example, x = 5 on a
// span from 0 to 10 whose y runs from 0 to 20 gives 10.
double along(double x, double x0, double x1, double y0, double y1) {
  // A span of zero or negative width gives its starting y instead of dividing by zero.
  if (x1 <= x0) return y0;
  return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

// Halfway between two location codes: the boundary between the places they stand for.
constexpr double midway(float a, float b) { return (code(a) + code(b)) / 2.0; }

}  // namespace

// Takes the smallest y, the highest point since y grows downward, of every span that covers x;
// spans sharing an end x both count there.
double Frame::top_at(double x) const {
  double top = std::numeric_limits<double>::max();
  for (const OutlineSpan& s : spans) {
    if (x >= s.x0 && x <= s.x1) top = std::min(top, along(x, s.x0, s.x1, s.top0, s.top1));
  }
  // An x that no span covers reads as 0, the axis line.
  return top == std::numeric_limits<double>::max() ? 0.0 : top;
}

// Mirrors top_at with the largest y; an uncovered x likewise reads as 0.
double Frame::bottom_at(double x) const {
  double bottom = std::numeric_limits<double>::lowest();
  for (const OutlineSpan& s : spans) {
    if (x >= s.x0 && x <= s.x1)
      bottom = std::max(bottom, along(x, s.x0, s.x1, s.bottom0, s.bottom1));
  }
  return bottom == std::numeric_limits<double>::lowest() ? 0.0 : bottom;
}

// Starting from furniture_top lets fans above an air cooler reach past the outline; since
// furniture_top defaults to 0, the result is never below the axis.
double Frame::highest() const {
  double top = furniture_top;
  for (const OutlineSpan& s : spans) top = std::min({top, s.top0, s.top1});
  return top;
}

// Starting from furniture_bottom takes in fans drawn below the bundle; the result is never above
// the axis.
double Frame::lowest() const {
  double bottom = furniture_bottom;
  for (const OutlineSpan& s : spans) bottom = std::max({bottom, s.bottom0, s.bottom1});
  return bottom;
}

// A location below the midpoint of the front axial and cylinder codes snaps to the front face, and
// one below the shell start snaps to the front cylinder. A location within the shell is placed in
// proportion, and past the shell the same midpoint rule picks the rear cylinder or the rear face.
double x_of_location(const Frame& frame, double location) {
  if (location < midway(location::kFrontHeadAxial, location::kFrontHeadCylinder))
    return frame.front_axial_x;
  if (location < code(location::kShellStart)) return frame.front_cylinder_x;
  if (location <= code(location::kShellEnd)) {
    // A location halfway between the shell start and end codes gives a share of 0.5, which lands
    // midway between shell_start_x and shell_end_x.
    const double share = (location - code(location::kShellStart)) /
                         (code(location::kShellEnd) - code(location::kShellStart));
    return frame.shell_start_x + share * (frame.shell_end_x - frame.shell_start_x);
  }
  if (location < midway(location::kRearEndCylinder, location::kRearEndAxial))
    return frame.rear_cylinder_x;
  return frame.rear_axial_x;
}

}  // namespace qalt2morv::page
