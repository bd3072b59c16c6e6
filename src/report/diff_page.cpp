// The diff page draws each side with the report's own drawing and marks a changed slot by a
// style rule on its data-slot (or data-dome) attribute, so the drawing needs no knowledge of
// diffs; every text goes through the report's escaping.
#include "qalt2morv/diff_page.hpp"

#include <set>
#include <string>
#include <vector>

#include "qalt2morv/deck_layout.hpp"
#include "qalt2morv/keyword_reader.hpp"
#include "qalt2morv/keyword_records.hpp"
#include "report/drawing/exchanger_drawing.hpp"
#include "report/drawing/exchanger_model.hpp"
#include "report/markup/page_text.hpp"
#include "report/report_style.hpp"

namespace qalt2morv {
namespace {

using page::escaped_name;

// Lays the two drawings side by side in equal shares. It tints the A cell red for a changed or
// A-only row, and the B cell green for a changed or B-only row.
constexpr std::string_view kDiffStyle = R"css(
.sides { display: flex; gap: 16px; align-items: flex-start; }
.sides figure { flex: 1 1 0; min-width: 0; }
.sides figcaption { font-weight: bold; margin-bottom: 4px; }
tr.only_in_a td.a, tr.changed td.a { background: #fde2e2; }
tr.only_in_b td.b, tr.changed td.b { background: #dff5e1; }
)css";

// What a changed slot of a list stands for in the drawing: a nozzle or a belt, by what the
// record holds ("nozzles[A to O].location", "domes[A to C].diameter"); empty for neither.
std::string_view drawn_attribute(std::string_view key) {
  // The first description with this key whose holds text starts with "nozzles[" or "domes["
  // decides the attribute; rfind at position 0 tests only the prefix.
  for (const KeywordRecordInfo& info : keyword_records()) {
    if (info.key != key) continue;
    if (info.holds.rfind("nozzles[", 0) == 0) return "data-slot";
    if (info.holds.rfind("domes[", 0) == 0) return "data-dome";
  }
  return {};
}

// Outlines every changed nozzle and belt in both drawings.
std::string marking_style(const Diff& d) {
  // The set keeps selectors unique and sorted, so a slot changed in several records is outlined
  // once.
  std::set<std::string> selectors;
  for (const RecordChange& c : d.changes) {
    const std::string_view attribute = drawn_attribute(c.key);
    // Only a one-character slot is outlined, and keys the drawing does not show are skipped.
    if (attribute.empty() || c.slot.size() != 1) continue;
    selectors.insert(".sides [" + std::string(attribute) + "=\"" + c.slot + "\"]");
  }
  std::string style;
  for (const std::string& s : selectors) {
    style += (style.empty() ? "" : ",\n") + s;
  }
  // When no drawn change is found, no rule is written at all, rather than one with an empty
  // selector.
  if (style.empty()) return {};
  return style + " { filter: drop-shadow(0 0 3px #d00020) drop-shadow(0 0 2px #d00020); }\n";
}

std::string side_figure(const DiffSide& side, std::string_view name, char letter) {
  // The caption upper-cases the side letter by offset: 'b' - 'a' + 'A' gives 'B'.
  std::string f = "<figure id=\"side-" + std::string(1, letter) + "\"><figcaption>" +
                  std::string(1, static_cast<char>(letter - 'a' + 'A')) + ": " +
                  escaped_name(name) + (side.is_deck ? " (deck)" : " (keyword file)") +
                  "</figcaption>";
  // A side whose conversion failed shows its message instead of a drawing.
  if (!side.result.ok()) return f + "<p>" + escaped_name(side.result.message) + "</p></figure>";
  const std::vector<Record> records = read_keyword_text(side.keyword_text);
  // Two drawings on one page: each labels itself by ids of its own.
  std::string svg = page::exchanger_svg(page::read_exchanger(records), escaped_name(name), {});
  // For side b, "drawing-title" becomes "side-b-drawing-title", so the two SVGs on one page share
  // no id.
  for (const std::string_view id : {"drawing-title", "drawing-desc"}) {
    const std::string own = "side-" + std::string(1, letter) + "-" + std::string(id);
    // The search resumes after the replaced text. Because own ends with id, searching again from
    // at would find it and never stop.
    for (std::size_t at = svg.find(id); at != std::string::npos; at = svg.find(id, at + own.size()))
      svg.replace(at, id.size(), own);
  }
  return f + svg + "</figure>";
}

// escaped_text goes in as it is, so callers escape it first.
std::string cell(std::string_view css_class, const std::string& escaped_text) {
  return "<td class=\"" + std::string(css_class) + "\">" + escaped_text + "</td>";
}

// A value read through the code page already (UTF-8), or none.
std::string value_cell(std::string_view css_class, const std::optional<std::string>& value) {
  // An absent value shows as italic none, unlike an empty value, which leaves the cell empty.
  return cell(css_class, value ? escaped_name(*value) : std::string("<i>none</i>"));
}

// A deck line's text (code page 1252 bytes), or none.
std::string line_cell(std::string_view css_class, const std::optional<std::string>& text) {
  return cell(css_class, text ? html_text(*text) : std::string("<i>none</i>"));
}

// Each number carries deck_line_label as its hover title, and an empty list gives an empty cell.
std::string line_list(const std::vector<int>& lines) {
  std::string text;
  for (const int line : lines) {
    const std::string_view label = deck_line_label(line);
    text += (text.empty() ? "" : ", ") + std::string("<span class=\"deck-line\" title=\"") +
            html_text(label) + "\">" + std::to_string(line) + "</span>";
  }
  return text;
}

std::string deck_lines_section(const Diff& d) {
  // The whole section is left out when no deck line differs, unlike the records section.
  if (d.deck_lines.empty()) return {};
  std::string s =
      "<section id=\"deck-lines\"><h2>Deck lines that differ</h2><table><thead><tr><th>Line</th>"
      "<th>Field</th><th>A</th><th>B</th></tr></thead><tbody>";
  for (const DeckLineChange& l : d.deck_lines) {
    s += "<tr data-line=\"" + std::to_string(l.line) + "\"><td>" + std::to_string(l.line) +
         "</td>" + cell("field", html_text(l.field)) + line_cell("a value", l.a) +
         line_cell("b value", l.b) + "</tr>";
  }
  return s + "</tbody></table></section>";
}

std::string changes_section(const Diff& d) {
  std::string s =
      "<section id=\"changes\"><h2>Records that differ: " + std::to_string(d.records_differing()) +
      "</h2>";
  if (d.changes.empty()) return s + "<p>No record differs.</p></section>";
  s += "<table><thead><tr><th>Change</th><th>Key</th><th>Occurrence</th><th>Slot</th><th>A</th>"
       "<th>B</th><th>Deck lines</th></tr></thead><tbody>";
  for (const RecordChange& c : d.changes) {
    // The row class names the change kind, which ties its A and B cells to the tints in
    // kDiffStyle.
    s += "<tr class=\"" +
         std::string(c.kind == ChangeKind::changed     ? "changed"
                     : c.kind == ChangeKind::only_in_a ? "only_in_a"
                                                       : "only_in_b") +
         "\" data-key=\"" + html_text(c.key) + "\" data-slot=\"" + html_text(c.slot) + "\">" +
         cell("kind", change_kind_text(c.kind)) + cell("key", html_text(c.key)) +
         cell("occurrence", std::to_string(c.occurrence)) + cell("slot", html_text(c.slot)) +
         value_cell("a value", c.a) + value_cell("b value", c.b) +
         cell("lines", line_list(c.lines)) + "</tr>";
  }
  return s + "</tbody></table></section>";
}

}  // namespace

std::string build_diff_page(const Diff& d, std::string_view name_a, std::string_view name_b) {
  const std::string title = escaped_name(name_a) + " against " + escaped_name(name_b);
  std::string body = "<header><h1>" + title + "</h1></header>";
  body += "<section id=\"drawings\"><h2>Drawings</h2><div class=\"sides\">" +
          side_figure(d.a, name_a, 'a') + side_figure(d.b, name_b, 'b') + "</div></section>";
  body += deck_lines_section(d) + changes_section(d);
  // The styles go in this order: the base report style, then the diff layout, then this diff's
  // outline rules.
  return page::html_head(title + " - diff", std::string(page::kReportStyle) +
                                                std::string(kDiffStyle) + marking_style(d)) +
         "<body data-records=\"" + std::to_string(d.records_differing()) + "\">" + body +
         "</body></html>\n";
}

}  // namespace qalt2morv
