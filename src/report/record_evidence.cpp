// Line 1, the unit letter, stands behind almost every record, because the unit system
// scales or picks so many values: repeating it on every row would bury the lines that
// matter, so rows leave it out and the heading quotes it once.
#include "report/record_evidence.hpp"

#include <algorithm>

#include "qalt2morv/deck_layout.hpp"
#include "qalt2morv/report.hpp"
#include "report/deck_text_lines.hpp"

namespace qalt2morv::page {

std::string deck_line_reference(int line, const std::vector<std::string>& deck_lines) {
  std::string ref = "<span class=\"deck-line\" data-line=\"" + std::to_string(line) +
                    "\" title=\"" + html_text(deck_line_text(deck_lines, line)) + "\">" +
                    std::to_string(line);
  const std::string_view field = deck_line_label(line);
  if (!field.empty()) (ref += ' ') += html_text(field);
  return ref + "</span>";
}

std::string deck_line_evidence(int line, const std::vector<std::string>& deck_lines) {
  return "<div class=\"evidence\">" + deck_line_reference(line, deck_lines) +
         "<code class=\"deck-text\">" + html_text(deck_line_text(deck_lines, line)) +
         "</code></div>";
}

std::string note_beside_record(const ConversionNote& note) {
  // An unrecognised note from a path that gives no sentence still says what was found.
  const std::string what =
      !note.message.empty() ? note.message : "\"" + note.found + "\" not recognised";
  return std::string(note_kind_name(note.kind)) + " (line " + std::to_string(note.line) +
         "): " + what;
}

std::string record_evidence(const std::vector<int>& record_lines,
                            const std::vector<std::string>& deck_lines,
                            const std::vector<ConversionNote>& record_notes) {
  std::string cell;
  for (const int l : record_lines) {
    if (l != 1) cell += deck_line_evidence(l, deck_lines);
  }
  if (cell.empty()) {
    const bool line_one =
        std::find(record_lines.begin(), record_lines.end(), 1) != record_lines.end();
    cell = line_one ? "<div class=\"evidence line-one\">line 1 only</div>" : "none";
  }
  for (const ConversionNote& n : record_notes) {
    cell += "<div class=\"record-note\" data-line=\"" + std::to_string(n.line) + "\" data-kind=\"" +
            note_kind_name(n.kind) + "\">" + html_text(note_beside_record(n)) + "</div>";
  }
  return cell;
}

}  // namespace qalt2morv::page
