// Assembles the SVG: outline, centre line, belts and nozzles, then a caption naming the parts
// and a legend for the colours and marks; the view box takes in whatever was drawn.
#include "report/drawing/exchanger_drawing.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/host_codes.hpp"
#include "report/drawing/air_cooler_outline.hpp"
#include "report/drawing/exchanger_outline.hpp"
#include "report/drawing/nozzle_drawing.hpp"
#include "report/drawing/nozzle_positions.hpp"
#include "report/drawing/nozzle_table.hpp"
#include "report/markup/page_text.hpp"
#include "report/markup/svg_builder.hpp"

namespace qalt2morv::page {
namespace {

constexpr double kLineGap = 20.0;

float code_of(const KeyedValue& v) { return static_cast<float>(v.number()); }

// "2 fans", "1 bay": a count from the file with its noun.
std::string count_text(const KeyedValue& v, std::string_view noun) {
  const std::string n = v.present() ? short_number(v.value.written) : std::string("0");
  const std::string plural = noun.back() == 's' ? "es" : "s";
  return n + " " + std::string(noun) + (n == "1" ? "" : plural);
}

// What the records state of the construction that the outline does not show: passes, the
// expansion joint, a double tubesheet, impingement protection, shells in series and parallel.
std::string stated_features(const ExchangerModel& m) {
  std::vector<std::string> said;
  if (m.tube_passes.present()) said.push_back(count_text(m.tube_passes, "tube pass"));
  const auto yes_no = [&](const KeyedValue& v, const std::string& yes, const std::string& no) {
    if (v.number() == code(choice::kYes)) said.push_back(yes);
    if (v.number() == code(choice::kNo)) said.push_back(no);
  };
  yes_no(m.expansion_joint, "expansion joint", "no expansion joint");
  yes_no(m.tubesheet_type, "double tubesheet", "single tubesheets");
  yes_no(m.impingement, "impingement protection", "no impingement protection");
  // A count the file leaves out (the deck held 0) is not stated, rather than stated as 0.
  std::string shells;
  if (m.shells_in_series.present()) shells = count_text(m.shells_in_series, "shell") + " in series";
  if (m.shells_in_parallel.present())
    shells +=
        (shells.empty() ? "" : ", ") + count_text(m.shells_in_parallel, "shell") + " in parallel";
  if (!shells.empty()) said.push_back(shells);
  std::string text;
  for (const std::string& s : said) text += (text.empty() ? "" : " | ") + s;
  return text;
}

void draw_legend(double y, SvgBuilder& svg) {
  double x = 20;
  svg.rect(x, y - 10, 14, 10, "swatch shell-side-swatch");
  svg.text(x + 20, y, "shell side", "start", "legend");
  x += 110;
  svg.rect(x, y - 10, 14, 10, "swatch tube-side-swatch");
  svg.text(x + 20, y, "tube side", "start", "legend");
  x += 100;
  svg.text(x, y, "in / out / sep out: inlet, outlet, separate outlet (arrow: flow)", "start",
           "legend");
  x += 450;
  svg.circle(x, y - 4, 6, "body-legend");
  svg.circle(x, y - 4, 2.5, "marker");
  svg.text(x + 10, y, "near side", "start", "legend");
  x += 90;
  svg.circle(x, y - 4, 6, "body-legend");
  svg.line(x - 3.5, y - 7.5, x + 3.5, y - 0.5, "marker-line");
  svg.line(x - 3.5, y - 0.5, x + 3.5, y - 7.5, "marker-line");
  svg.text(x + 10, y, "far side", "start", "legend");
  svg.text(20, y + kLineGap,
           "Sizes are nominal, in the deck's length unit. Not to scale; the order along the "
           "axis and the sides are as the nozzle table gives them.",
           "start", "legend");
}

// A vertical unit is drawn lying; an arrow under its front head, pointing out of that end,
// says which end stands up, in a band of its own below the labels.
double draw_top_marker(const Frame& f, double y, SvgBuilder& svg) {
  constexpr double kArrowLength = 70.0;
  const double tip = f.front_axial_x;
  const double tail = std::min(tip + kArrowLength, f.shell_start_x);
  const double band = y + kLineGap;
  svg.raw("<g class=\"top-marker\">");
  svg.line(tip, band - 4, tail, band - 4, "top-arrow");
  svg.path(
      PathData().move(tip, band - 4).line(tip + 9, band - 9).line(tip + 9, band + 1).close().str(),
      "top-arrow-head");
  svg.text(tail + 6, band, "top end (set vertical)", "start", "top-label");
  svg.raw("</g>");
  return band;
}

void draw_axis(const Frame& f, SvgBuilder& svg) {
  svg.line(f.left - 14, 0, f.right + 14, 0, "axis");
}

std::string description(const NozzleTables& tables) {
  std::string d = "Side elevation, front head on the left, rear on the right.";
  for (const TableNozzle& n : tables.nozzles) {
    d += " Nozzle " + std::string(1, n.slot) + ": " +
         (n.side == Side::shell ? "shell-side " : "tube-side ") + function_name(n.function) +
         ", size " + short_number(n.diameter.written) + ", location " +
         short_number(n.location.written) + ", angle " +
         (n.angle.blank() ? std::string("0") : short_number(n.angle.written)) + ".";
  }
  for (const TableDome& b : tables.domes)
    d += " Vapour belt " + std::string(1, b.slot) + " at location " +
         short_number(b.location.written) + ".";
  return html_text(d);
}

std::string svg_root(const Extent& e, double bottom, std::string_view title,
                     const std::string& desc, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" class=\"drawing\" viewBox=\"" +
         svg_number(e.left) + " " + svg_number(e.top) + " " + svg_number(e.right - e.left) + " " +
         svg_number(bottom - e.top) + "\" aria-labelledby=\"drawing-title drawing-desc\">" +
         "<title id=\"drawing-title\">" + std::string(title) +
         "</title><desc id=\"drawing-desc\">" + desc + "</desc>" + body + "</svg>";
}

}  // namespace

std::string exchanger_svg(const ExchangerModel& m, std::string_view title,
                          std::string_view type_as_written) {
  NozzleTables tables = m.tables;
  // An air cooler has no shell for a vapour belt to stand on (the review flags say so).
  if (m.air_cooler()) tables.domes.clear();
  SvgBuilder svg;
  std::vector<std::string> captions;
  Frame frame;
  bool vertical = false;
  if (m.air_cooler()) {
    const AirCoolerCounts counts{static_cast<int>(m.tube_rows.number()),
                                 static_cast<int>(m.fans_per_bay.number()),
                                 code_of(m.draft) == fan_draft::kInduced};
    frame = draw_air_cooler(counts, head_room(tables, m.shell_diameter(), kHeaderDepth), svg);
    captions.push_back(
        "Air cooler: " + count_text(m.bays, "bay") + ", " + count_text(m.bundles, "bundle") +
        " in parallel, " + count_text(m.fans_per_bay, "fan") + " per bay, " +
        (counts.induced_draft ? "induced draft (fans above)" : "forced draft (fans below)") + ", " +
        count_text(m.tube_rows, "tube row") + "; nozzles on the headers.");
  } else {
    const TemaCodes codes{code_of(m.front_head), code_of(m.shell_type), code_of(m.rear_head)};
    frame =
        draw_shell_and_tube(codes, head_room(tables, m.shell_diameter(), kDrawnShellDiameter), svg);
    // A keyword file alone (diff of an archived file) has no deck line 19 to quote.
    const std::string written =
        type_as_written.empty() ? "" : "Type " + std::string(type_as_written) + " as written | ";
    captions.push_back(written + "front head " + front_head_caption(codes.front) + " | shell " +
                       shell_caption(codes.shell));
    std::string rear = "Rear head " + rear_head_caption(codes.rear) + " | axis from front to rear";
    vertical = code_of(m.position) == position::kVertical;
    if (vertical) rear += " | set vertical, drawn lying: the front head (left) is the top end";
    captions.push_back(rear);
    const std::string features = stated_features(m);
    if (!features.empty()) captions.push_back(features);
    draw_axis(frame, svg);
  }
  SvgBuilder belts;
  const Extent extent = draw_nozzles_and_belts(tables, m.shell_diameter(), frame, belts, svg);
  double y = extent.bottom;
  if (vertical) y = draw_top_marker(frame, y, svg);
  for (const std::string& c : captions) {
    y += kLineGap;
    svg.text(20, y, html_text(c), "start", "caption");
  }
  const double legend_y = y + kLineGap;
  draw_legend(legend_y, svg);
  return svg_root(extent, legend_y + 2 * kLineGap, title, description(tables),
                  belts.take() + svg.take());
}

}  // namespace qalt2morv::page
