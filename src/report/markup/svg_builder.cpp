// SVG elements as text; coordinates rounded to a tenth, which is finer than a screen pixel
// at any size the page is shown.
#include "report/markup/svg_builder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qalt2morv::page {

// Rounds half away from zero to a tenth, then prints one decimal: 12.25 gives round(122.5) = 123,
// so "12.3"; 40 prints "40.0" and loses its ".0"; NaN or infinity gives "0".
std::string svg_number(double value) {
  if (!std::isfinite(value)) return "0";
  double rounded = std::round(value * 10.0) / 10.0;
  // -0.04 rounds to -0.0, which compares equal to 0.0, so positive zero is stored before printing.
  if (rounded == 0.0) rounded = 0.0;  // no "-0"
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", rounded);
  std::string s = text;
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

namespace {

// The leading space lets the tag name and each attribute be concatenated without separators.
std::string attr(std::string_view name, double value) {
  return std::string(" ") + std::string(name) + "=\"" + svg_number(value) + "\"";
}

// An empty class writes no attribute at all rather than class="".
std::string class_attr(std::string_view css_class) {
  return css_class.empty() ? std::string() : " class=\"" + std::string(css_class) + "\"";
}

}  // namespace

// Negative width or height is written as 0; the position is left as given.
void SvgBuilder::rect(double x, double y, double width, double height, std::string_view css_class) {
  out_ += "<rect" + attr("x", x) + attr("y", y) + attr("width", std::max(width, 0.0)) +
          attr("height", std::max(height, 0.0)) + class_attr(css_class) + "/>";
}

void SvgBuilder::line(double x1, double y1, double x2, double y2, std::string_view css_class) {
  out_ += "<line" + attr("x1", x1) + attr("y1", y1) + attr("x2", x2) + attr("y2", y2) +
          class_attr(css_class) + "/>";
}

void SvgBuilder::circle(double cx, double cy, double r, std::string_view css_class) {
  out_ += "<circle" + attr("cx", cx) + attr("cy", cy) + attr("r", r) + class_attr(css_class) + "/>";
}

void SvgBuilder::ellipse(double cx, double cy, double rx, double ry, std::string_view css_class) {
  out_ += "<ellipse" + attr("cx", cx) + attr("cy", cy) + attr("rx", rx) + attr("ry", ry) +
          class_attr(css_class) + "/>";
}

void SvgBuilder::path(std::string_view d, std::string_view css_class) {
  out_ += "<path d=\"" + std::string(d) + "\"" + class_attr(css_class) + "/>";
}

// The anchor and class are inserted as given, not escaped, so callers pass plain keywords.
void SvgBuilder::text(double x, double y, std::string_view escaped_text, std::string_view anchor,
                      std::string_view css_class) {
  out_ += "<text" + attr("x", x) + attr("y", y) + " text-anchor=\"" + std::string(anchor) + "\"" +
          class_attr(css_class) + ">" + std::string(escaped_text) + "</text>";
}

// Numbers follow the command letter directly and are split by one space, as SVG path grammar
// allows: "M12.5 40".
PathData& PathData::move(double x, double y) {
  d_ += 'M';
  d_ += svg_number(x) + " " + svg_number(y);
  return *this;
}

PathData& PathData::line(double x, double y) {
  d_ += 'L';
  d_ += svg_number(x) + " " + svg_number(y);
  return *this;
}

// Rotation and large-arc flag are fixed at 0, so the smaller possible arc is drawn; sweep is
// printed as an integer and must be 0 or 1.
PathData& PathData::arc(double rx, double ry, int sweep, double x, double y) {
  d_ += 'A';
  d_ += svg_number(rx) + " " + svg_number(ry) + " 0 0 " + std::to_string(sweep) + " " +
        svg_number(x) + " " + svg_number(y);
  return *this;
}

PathData& PathData::close() {
  d_ += "Z";
  return *this;
}

}  // namespace qalt2morv::page
