// Records are grouped by the block of the keyword file that writes them, in the order the
// blocks run; within a block they keep the file's order.
#include "report/report_sections.hpp"

#include <map>
#include <set>
#include <string_view>

#include "qalt2morv/keyword_records.hpp"
#include "report/markup/page_text.hpp"
#include "report/record_evidence.hpp"

namespace qalt2morv::page {
namespace {

constexpr std::string_view kBlocks[] = {"mechanical", "nozzles", "domes", "air-cooled exchanger",
                                        "thermal"};
// Lines the record tables do not know (a message line the conversion writes as it is).
constexpr std::string_view kOtherBlock = "other lines";

std::string_view block_of(const std::string& key) {
  for (const KeywordRecordInfo& info : keyword_records()) {
    if (info.key == key) return info.block;
  }
  return kOtherBlock;
}

std::string values_of(const Record& r) {
  if (r.kind == RecordKind::number) return html_text(r.value);
  if (r.kind == RecordKind::text) return html_text("\"" + r.value + "\"");
  std::string s;
  for (std::size_t i = 0; i < r.values.size(); ++i)
    s += (i ? ", " : "") + (r.values[i].empty() ? std::string("(blank)") : html_text(r.values[i]));
  return s;
}

// A key ending in SS is of the shell side, one ending in TS of the tube side ("TempInSS",
// "NozNomDiamTS"): their rows are marked in the drawing's colours.
std::string side_class(const std::string& key) {
  const auto ends_with = [&](std::string_view end) {
    return key.size() > end.size() && key.compare(key.size() - end.size(), end.size(), end) == 0;
  };
  if (ends_with("SS")) return " class=\"shell-side\"";
  if (ends_with("TS")) return " class=\"tube-side\"";
  return {};
}

// data-lines names every deck line behind the record, line 1 included, for a check
// against the explanation; the cell shows them without line 1.
std::string record_row(const ExplainedRecord& e, const Record& r,
                       const std::vector<std::string>& deck_lines) {
  std::string name = html_text(r.key);
  if (r.occurrence > 1) name += " (" + std::to_string(r.occurrence) + ")";
  std::string lines;
  for (const int l : e.lines) {
    if (!lines.empty()) lines += ' ';
    lines += std::to_string(l);
  }
  return "<tr data-key=\"" + html_text(r.key) + "\" data-lines=\"" + lines + "\"" +
         side_class(r.key) + "><td>" + name + "</td><td class=\"value\">" + values_of(r) +
         "</td><td>" + record_evidence(e.lines, deck_lines, e.notes) + "</td></tr>";
}

std::string block_table(std::string_view block, const std::string& rows) {
  return "<h3>" + html_text(block) + "</h3><table class=\"records\" data-block=\"" +
         html_text(block) + "\"><tr><th>Key</th><th>Value</th><th>Deck lines</th></tr>" + rows +
         "</table>";
}

// The records a flag names and the deck lines behind them, line 1 left to the heading.
std::string flag_evidence(const ReviewFlag& f, const Explanation& e,
                          const std::vector<std::string>& deck_lines, const std::string& span) {
  std::set<int> lines;
  std::string keys;
  for (const std::string_view key : f.keys) {
    keys += (keys.empty() ? "" : ", ") + html_text(key);
    for (const ExplainedRecord& r : e.records) {
      if (r.key == key) lines.insert(r.lines.begin(), r.lines.end());
    }
  }
  lines.erase(1);
  std::string quoted;
  for (const int l : lines) quoted += deck_line_evidence(l, deck_lines);
  return "<td" + span + ">" + keys + "</td><td" + span + ">" +
         (quoted.empty() ? std::string("none") : quoted) + "</td>";
}

}  // namespace

std::string notes_section(const std::vector<ConversionNote>& notes,
                          const std::vector<std::string>& deck_lines) {
  std::string s =
      "<section id=\"notes\"><h2>Notes: what the deck held that was not used as written, and "
      "the values it left to their defaults</h2>";
  if (notes.empty())
    return s +
           "<p>None: every value was read as written and none was left to a default.</p>"
           "</section>";
  s += "<table class=\"notes\"><tr><th>Deck line</th><th>Kind</th><th>Found</th>"
       "<th>What happened</th></tr>";
  for (const ConversionNote& n : notes) {
    s += "<tr class=\"note\" data-line=\"" + std::to_string(n.line) + "\" data-kind=\"" +
         note_kind_name(n.kind) + "\" data-severity=\"" + note_severity_name(n.severity) +
         "\"><td>" + deck_line_reference(n.line, deck_lines) + "</td><td>" +
         note_kind_name(n.kind) + "</td><td class=\"found\">" + html_text(n.found) + "</td><td>" +
         html_text(n.message) + "</td></tr>";
  }
  return s + "</table></section>";
}

std::string records_section(const Explanation& e, const std::vector<Record>& records,
                            const std::vector<std::string>& deck_lines) {
  std::map<std::string_view, std::string> rows;
  for (std::size_t i = 0; i < e.records.size() && i < records.size(); ++i)
    rows[block_of(records[i].key)] += record_row(e.records[i], records[i], deck_lines);
  std::string s = "<section id=\"records\"><h2>Records, with the deck lines behind them</h2>";
  s += "<p>Each record with the deck lines behind it, their text, and the notes the "
       "conversion made on those lines. Deck line 1, the unit letter, stands behind almost "
       "every record; it is quoted once, in the heading, and left out of the rows. Records of the "
       "<span "
       "class=\"shell-text\">shell side</span> and of the <span class=\"tube-text\">tube "
       "side</span> are marked in the drawing's colours.</p><div class=\"record-blocks\">";
  for (const std::string_view block : kBlocks) {
    if (rows.count(block) != 0) s += block_table(block, rows[block]);
  }
  if (rows.count(kOtherBlock) != 0) s += block_table(kOtherBlock, rows[kOtherBlock]);
  return s + "</div></section>";
}

std::string flags_section(const std::vector<ReviewFlag>& flags, const Explanation& e,
                          const std::vector<std::string>& deck_lines) {
  std::string s = "<section id=\"review-flags\"><h2>Worth a look</h2>";
  if (flags.empty())
    return s + "<p>None of the review checks fires. They never change the keyword file.</p>" +
           "</section>";
  s += "<p>Review checks that fire; they never change the keyword file.</p><table "
       "class=\"flags\"><tr><th>Check</th><th>Found</th><th>Records</th><th>Deck "
       "lines</th></tr>";
  // A rule that fires on several nozzles or belts names the same records each time: its rows
  // share one cell of records and deck lines rather than quote the same lines again.
  for (std::size_t first = 0; first < flags.size();) {
    std::size_t end = first + 1;
    while (end < flags.size() && flags[end].rule == flags[first].rule &&
           flags[end].keys == flags[first].keys)
      ++end;
    const std::string span =
        end - first > 1 ? " rowspan=\"" + std::to_string(end - first) + "\"" : std::string();
    for (std::size_t i = first; i < end; ++i) {
      const ReviewFlag& f = flags[i];
      s += "<tr class=\"flag\" data-rule=\"" + html_text(f.rule) + "\">";
      if (i == first) s += "<td class=\"rule\"" + span + ">" + html_text(f.rule) + "</td>";
      s += "<td>" + html_text(f.says) + "</td>";
      if (i == first) s += flag_evidence(f, e, deck_lines, span);
      s += "</tr>";
    }
    first = end;
  }
  return s + "</table></section>";
}

}  // namespace qalt2morv::page
