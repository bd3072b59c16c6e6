// Nozzles stand on the outline at the x of their location code and point by their angle: up
// (0), down (180), toward the viewer (90) or away (270), seen end-on as a circle, or along the
// axis (360) out of the head's cover.
#include "report/drawing/nozzle_positions.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/host_code_meanings.hpp"
#include "core/host_codes.hpp"
#include "report/markup/page_text.hpp"
#include "report/markup/svg_builder.hpp"

namespace qalt2morv::page {
namespace {

// The quarter turn a radial nozzle points to: 0 top, 90 near side, 180 bottom, 270 far side.
Facing radial_facing(double angle) {
  const double turn = code(angle::kFullTurn);
  const double turned = std::fmod(std::fmod(angle, turn) + turn, turn);
  switch (static_cast<int>(std::lround(turned / code(angle::kQuarter))) % 4) {
    case 1:
      return Facing::near_side;
    case 2:
      return Facing::bottom;
    case 3:
      return Facing::far_side;
    default:
      return Facing::top;
  }
}

bool axial(const TableNozzle& n) {
  return n.angle.number == code(angle::kAxial);  // a blank entry is 0: on top
}

Facing facing_of(const TableNozzle& n, const Frame& frame) {
  if (axial(n)) {
    const double x = x_of_location(frame, n.location.number);
    return x < (frame.shell_start_x + frame.shell_end_x) / 2 ? Facing::axial_front
                                                             : Facing::axial_rear;
  }
  return radial_facing(n.angle.number);
}

std::string function_word(const WrittenNumber& function) {
  const double f = function.number;
  if (f == code(nozzle_function::kInlet)) return "in";
  if (f == code(nozzle_function::kOutlet)) return "out";
  if (f == code(nozzle_function::kSeparateOutlet)) return "sep out";
  return "?";
}

double nozzle_width(const TableNozzle& n, double shell_diameter, double drawn_shell_diameter) {
  const double nominal = n.diameter.number;
  if (shell_diameter <= 0 || nominal <= 0) return 14.0;
  return std::clamp(nominal / shell_diameter * drawn_shell_diameter, 9.0,
                    drawn_shell_diameter * 0.4);
}

// How far along the axis a nozzle may be moved aside: one on the shell stays on the shell,
// one on a head stays on its head's bare cylinder (drawn long enough for its nozzles), off
// its flanges, its cover and its dished end.
void bounds_of(const PlacedNozzle& p, const Frame& frame, double& left, double& right) {
  const double location = p.nozzle->location.number;
  if (location < code(location::kShellStart)) {
    left = frame.front_nozzles_left;
    right = frame.front_nozzles_right;
  } else if (location > code(location::kShellEnd)) {
    left = frame.rear_nozzles_left;
    right = frame.rear_nozzles_right;
  } else {
    left = frame.shell_start_x;
    right = frame.shell_end_x;
  }
}

constexpr double kNozzleGap = 12.0;     // between the flanges of neighbouring nozzles
constexpr double kEndClearance = 10.0;  // between a radial nozzle and an outer face

bool crowded(const std::vector<PlacedNozzle*>& row) {
  for (std::size_t i = 1; i < row.size(); ++i) {
    const double need = (row[i - 1]->width + row[i]->width) / 2 + kNozzleGap;
    if (row[i]->x - row[i - 1]->x < need - 0.5) return true;
  }
  return false;
}

// Neighbours closer than their half widths and a gap move apart, each by half of what they
// lack, then back within their bounds, until none lacks room; own_bounds false lets a nozzle
// go anywhere along the outline.
void push_apart(std::vector<PlacedNozzle*>& row, const Frame& frame, bool own_bounds) {
  for (int pass = 0; pass < 60; ++pass) {
    bool moved = false;
    for (std::size_t i = 1; i < row.size(); ++i) {
      const double need = (row[i - 1]->width + row[i]->width) / 2 + kNozzleGap;
      const double lack = need - (row[i]->x - row[i - 1]->x);
      if (lack > 0.01) {
        row[i - 1]->x -= lack / 2;
        row[i]->x += lack / 2;
        moved = true;
      }
    }
    for (PlacedNozzle* p : row) {
      double left = frame.left, right = frame.right;
      if (own_bounds) bounds_of(*p, frame, left, right);
      const double half = p->width / 2 + kEndClearance;
      p->x = std::clamp(p->x, left + half, std::max(left + half, right - half));
    }
    if (!moved) break;
  }
}

// Keeps nozzles that share a row of labels from standing on one another. A head is drawn long
// enough for its nozzles (head_room); only past the longest head drawn do they spread beyond
// it.
void keep_apart(std::vector<PlacedNozzle*>& row, const Frame& frame) {
  std::sort(row.begin(), row.end(), [](const PlacedNozzle* a, const PlacedNozzle* b) {
    return a->x != b->x ? a->x < b->x : a->nozzle->slot < b->nozzle->slot;
  });
  std::vector<double> wanted;
  for (const PlacedNozzle* p : row) wanted.push_back(p->x);
  push_apart(row, frame, true);
  if (!crowded(row)) return;
  for (std::size_t i = 0; i < row.size(); ++i) row[i]->x = wanted[i];
  push_apart(row, frame, false);
}

double top_with_belts(double x, const Frame& frame, const std::vector<PlacedBelt>& belts) {
  double top = frame.top_at(x);
  for (const PlacedBelt& b : belts) {
    if (x >= b.x0 && x <= b.x1) top = std::min(top, frame.top_at(x) - b.rise);
  }
  return top;
}

double bottom_with_belts(double x, const Frame& frame, const std::vector<PlacedBelt>& belts) {
  double bottom = frame.bottom_at(x);
  for (const PlacedBelt& b : belts) {
    if (x >= b.x0 && x <= b.x1) bottom = std::max(bottom, frame.bottom_at(x) + b.rise);
  }
  return bottom;
}

// Axial nozzles at one end share its cover, spread evenly from top to bottom.
void spread_axial(std::vector<PlacedNozzle*>& at_end, double x, double centre, double half,
                  double outward) {
  double widest = 0.0;
  for (const PlacedNozzle* p : at_end) widest = std::max(widest, p->width);
  const double step =
      at_end.size() > 1
          ? std::max({22.0, widest + 14.0, 2 * half / static_cast<double>(at_end.size() - 1)})
          : 0.0;
  double y = centre - step * static_cast<double>(at_end.size() - 1) / 2;
  for (PlacedNozzle* p : at_end) {
    p->x = x;
    p->y = y;
    p->tip_x = x + outward * kNozzleStub;
    p->tip_y = y;
    y += step;
  }
}

// Where the outline under a belt turns (a kettle's cone), with the belt's two ends.
std::vector<double> belt_corners(const Frame& frame, double x0, double x1) {
  std::vector<double> xs = {x0};
  for (const OutlineSpan& span : frame.spans) {
    for (const double at : {span.x0, span.x1}) {
      if (at > x0 && at < x1) xs.push_back(at);
    }
  }
  xs.push_back(x1);
  std::sort(xs.begin(), xs.end());
  return xs;
}

}  // namespace

std::string belt_path(const PlacedBelt& belt, const Frame& frame) {
  const std::vector<double> xs = belt_corners(frame, belt.x0, belt.x1);
  PathData d;
  d.move(xs.front(), frame.top_at(xs.front()) - belt.rise);
  for (std::size_t i = 1; i < xs.size(); ++i) d.line(xs[i], frame.top_at(xs[i]) - belt.rise);
  for (std::size_t i = xs.size(); i-- > 0;) d.line(xs[i], frame.bottom_at(xs[i]) + belt.rise);
  return d.close().str();
}

std::vector<PlacedBelt> place_belts(const NozzleTables& tables, double shell_diameter,
                                    const Frame& frame) {
  std::vector<PlacedBelt> belts;
  for (const TableDome& d : tables.domes) {
    // A belt the file gives no location has no place to be drawn (the review flags say so).
    if (!d.location.is_number) continue;
    const double x = x_of_location(frame, d.location.number);
    const double scale = shell_diameter > 0 ? frame.shell_diameter / shell_diameter : 0.0;
    const double width = std::clamp(d.width.number * scale, 18.0, 120.0);
    const double rise = std::clamp((d.diameter.number - shell_diameter) / 2 * scale, 8.0, 24.0);
    const double x0 = x - width / 2, x1 = x + width / 2;
    double top = frame.top_at(x0), bottom = frame.bottom_at(x0);
    for (const double at : belt_corners(frame, x0, x1)) {
      top = std::min(top, frame.top_at(at));
      bottom = std::max(bottom, frame.bottom_at(at));
    }
    belts.push_back({&d, x0, x1, top - rise, bottom + rise, rise});
  }
  return belts;
}

HeadRoom head_room(const NozzleTables& tables, double shell_diameter, double drawn_shell_diameter) {
  // Widths and gaps of each head's two rows: [head][row], head 0 front, 1 rear; row 0 up or
  // far side, 1 down or near side.
  double rows[2][2] = {{0, 0}, {0, 0}};
  int counts[2][2] = {{0, 0}, {0, 0}};
  for (const TableNozzle& n : tables.nozzles) {
    const double location = n.location.number;
    if (axial(n) ||
        (location >= code(location::kShellStart) && location <= code(location::kShellEnd)))
      continue;
    const int head = location < code(location::kShellStart) ? 0 : 1;
    const Facing facing = radial_facing(n.angle.number);
    const int row = facing == Facing::top || facing == Facing::far_side ? 0 : 1;
    rows[head][row] += nozzle_width(n, shell_diameter, drawn_shell_diameter) +
                       (counts[head][row] > 0 ? kNozzleGap : 0.0);
    ++counts[head][row];
  }
  const auto room = [&](int head) {
    const double fuller = std::max(rows[head][0], rows[head][1]);
    return fuller > 0 ? fuller + 2 * kEndClearance : 0.0;
  };
  return {room(0), room(1)};
}

std::vector<PlacedNozzle> place_nozzles(const NozzleTables& tables, double shell_diameter,
                                        const Frame& frame, const std::vector<PlacedBelt>& belts) {
  std::vector<PlacedNozzle> placed;
  for (const TableNozzle& n : tables.nozzles) {
    PlacedNozzle p;
    p.nozzle = &n;
    p.facing = facing_of(n, frame);
    p.x = x_of_location(frame, n.location.number);
    p.width = nozzle_width(n, shell_diameter, frame.shell_diameter);
    p.label = std::string(1, n.slot) + " " + function_word(n.function);
    if (!n.diameter.blank()) (p.label += ' ') += short_number(n.diameter.written);
    placed.push_back(std::move(p));
  }
  // Nozzles labelled in the same row stand in columns of their own, so that no leader
  // crosses another nozzle: those pointing up with those seen from the far side (their
  // labels go above), those pointing down with those seen from the near side (below).
  const std::vector<std::vector<Facing>> columns = {{Facing::top, Facing::far_side},
                                                    {Facing::bottom, Facing::near_side},
                                                    {Facing::axial_front},
                                                    {Facing::axial_rear}};
  for (const std::vector<Facing>& facings : columns) {
    std::vector<PlacedNozzle*> same;
    for (PlacedNozzle& p : placed) {
      if (std::find(facings.begin(), facings.end(), p.facing) != facings.end()) same.push_back(&p);
    }
    const Facing facing = facings.front();
    if (facing == Facing::axial_front) {
      spread_axial(same, frame.front_axial_x, frame.front_axis_y, frame.front_cover_half, -1);
      continue;
    }
    if (facing == Facing::axial_rear) {
      spread_axial(same, frame.rear_axial_x, frame.rear_axis_y, frame.rear_cover_half, 1);
      continue;
    }
    keep_apart(same, frame);
    for (PlacedNozzle* p : same) {
      const double top = top_with_belts(p->x, frame, belts);
      const double bottom = bottom_with_belts(p->x, frame, belts);
      const double middle = (frame.top_at(p->x) + frame.bottom_at(p->x)) / 2;
      const double half = (frame.bottom_at(p->x) - frame.top_at(p->x)) / 2;
      p->tip_x = p->x;
      if (p->facing == Facing::top) {
        p->y = top;
        p->tip_y = top - kNozzleStub;
      } else if (p->facing == Facing::bottom) {
        p->y = bottom;
        p->tip_y = bottom + kNozzleStub;
      } else {
        p->y = middle + (p->facing == Facing::near_side ? 0.4 : -0.4) * half;
        p->tip_y = p->y + (p->facing == Facing::near_side ? 1 : -1) * p->width / 2;
      }
    }
  }
  return placed;
}

double belt_leader_x(const PlacedBelt& belt, const std::vector<PlacedNozzle>& nozzles) {
  constexpr double kInset = 5.0;      // from the belt's ends
  constexpr double kClearance = 6.0;  // from a nozzle's flange
  const auto distance_to_nozzles = [&](double x) {
    double nearest = std::numeric_limits<double>::max();
    for (const PlacedNozzle& p : nozzles) {
      if (p.facing != Facing::bottom && p.facing != Facing::near_side) continue;
      nearest = std::min(nearest, std::abs(x - p.x) - (p.width / 2 + 4));  // 4: the flange
    }
    return nearest;
  };
  const double first = belt.x0 + std::min(kInset, (belt.x1 - belt.x0) / 4);
  const double last = belt.x1 - std::min(kInset, (belt.x1 - belt.x0) / 4);
  double best = first, best_distance = distance_to_nozzles(first);
  for (double x = first; x <= last; x += 1.0) {
    const double d = distance_to_nozzles(x);
    if (d >= kClearance) return x;
    if (d > best_distance) {
      best = x;
      best_distance = d;
    }
  }
  return best;
}

std::string function_name(const WrittenNumber& function) {
  for (const CodeMeaning& m : kNozzleFunctionCodes) {
    if (function.number == code(m.code)) return std::string(m.meaning);
  }
  return "nozzle of function \"" + function.written + "\"";
}

}  // namespace qalt2morv::page
