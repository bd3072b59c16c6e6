// The page of one deck: heading, error or notes, drawing, and the records by block with the
// deck lines behind each. Everything is inline, so the page is one file that needs nothing
// else to show or print.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "core/conversion_state.hpp"
#include "core/host_code_meanings.hpp"
#include "core/tema_letters.hpp"
#include "library/explain_quoting.hpp"
#include "library/output_file.hpp"
#include "qalt2morv/deck_layout.hpp"
#include "qalt2morv/deck_quotes.hpp"
#include "qalt2morv/explain.hpp"
#include "qalt2morv/keyword_reader.hpp"
#include "qalt2morv/keyword_records.hpp"
#include "qalt2morv/output_file.hpp"
#include "qalt2morv/report.hpp"
#include "report/data_sheet.hpp"
#include "report/deck_text_lines.hpp"
#include "report/drawing/exchanger_drawing.hpp"
#include "report/drawing/exchanger_model.hpp"
#include "report/markup/page_text.hpp"
#include "report/nozzle_schedule.hpp"
#include "report/report_sections.hpp"
#include "report/report_style.hpp"
#include "report/review_flags.hpp"

namespace qalt2morv {
namespace {

// The unit system by its meaning ("US customary"), from the record that carries it.
std::string units_of(const page::ExchangerModel& m) {
  if (!m.unit_system.present()) return {};
  for (const CodeMeaning& c : kUnitSystemCodes) {
    if (page::code(c.code) == m.unit_system.number()) return std::string(c.meaning);
  }
  // A unit letter the conversion does not know writes a code the host names no system for.
  return "code " + page::short_number(m.unit_system.value.written) + ", no unit system";
}

std::string fact(std::string_view name, const std::string& escaped_value,
                 std::string_view css_class = {}) {
  std::string dd = css_class.empty() ? "<dd>" : "<dd class=\"" + std::string(css_class) + "\">";
  return "<dt>" + std::string(name) + "</dt>" + dd + escaped_value + "</dd>";
}

std::string heading(const ReportSummary& s, const std::vector<std::string>& lines) {
  const bool ok = s.result.ok();
  std::string h = "<header><h1>" + page::escaped_name(s.deck_name) + "</h1><dl class=\"facts\">";
  // Line 1 (the unit letter) stands behind almost every record: quoted here once.
  h += fact("Deck line 1", html_text(page::deck_line_text(lines, 1)), "found");
  h += fact("Deck line 2", html_text(page::deck_line_text(lines, 2)));
  h += fact("Deck line 3", html_text(page::deck_line_text(lines, 3)));
  std::string type = html_text(s.type_as_written);
  if (!s.exchanger_type.empty() && s.exchanger_type != s.type_as_written)
    type += " (letters used: " + html_text(s.exchanger_type) + ")";
  h += fact("Exchanger type", type);
  h += fact("Units", html_text(s.units));
  h += fact("Status",
            ok ? std::string("converted")
               : html_text(std::string("failed: ") + status_text(s.result.status)),
            ok ? "status-ok" : "status-failed");
  h += fact("Warnings", std::to_string(s.result.warning_count()));
  h += fact("Defaults", std::to_string(s.result.notes.size() - s.result.warning_count()));
  if (ok) h += fact("Worth a look", std::to_string(s.review_flags));
  return h + "</dl></header>";
}

std::string error_section(const ConvertResult& r, const std::vector<std::string>& lines) {
  std::string e = "<section class=\"error\" id=\"error\"><h2>The deck did not convert</h2>";
  e += "<dl class=\"facts\">";
  if (r.line > 0) {
    e += fact("Deck line", std::to_string(r.line));
    e += fact("Field", html_text(deck_line_label(r.line)));
    e += fact("Text found", html_text(page::deck_line_text(lines, r.line)), "found");
  }
  e += fact("Cause", page::escaped_name(r.message));
  return e + "</dl><p>No keyword file was written, so there is no drawing.</p></section>";
}

std::string page_html(const ReportSummary& s, const std::string& body) {
  return page::html_head(page::escaped_name(s.deck_name) + " - deck report", page::kReportStyle) +
         "<body data-status=\"" + (s.result.ok() ? "converted" : "failed") + "\">" + body +
         "</body></html>\n";
}

std::string file_name_of(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The type on deck line 19 as the deck writes it ("AJ21S"): its first word, after the
// leading blanks deck line 1 has (the loader shifts every line by those).
std::string type_as_written(const std::vector<std::string>& lines) {
  const std::string_view first = page::deck_line_text(lines, 1);
  const std::size_t shift = std::min(first.find_first_not_of(' '), first.size());
  std::string_view type = page::deck_line_text(lines, 19);
  type.remove_prefix(std::min(shift, type.size()));
  type.remove_prefix(std::min(type.find_first_not_of(' '), type.size()));
  return std::string(type.substr(0, type.find(' ')));
}

// The letters the conversion read, from the codes it wrote: the written shell letter where
// it gives the same code (L reads as E), else the first letter of the code.
std::string letters_used(const page::ExchangerModel& m, const std::string& written) {
  std::string letters;
  const auto add = [&](const page::KeyedValue& v, std::span<const TemaLetter> table, char said) {
    if (!v.present()) return;
    const TemaLetter* as_written = find_tema_letter(said, table);
    if (as_written != nullptr && page::code(as_written->code) == v.number()) {
      letters += as_written->letter;
      return;
    }
    for (const TemaLetter& l : table) {
      if (page::code(l.code) == v.number()) {
        letters += l.letter;
        return;
      }
    }
  };
  add(m.front_head, kFrontHeadLetters, ' ');
  add(m.shell_type, kShellLetters, written.size() > 1 ? written[1] : ' ');
  add(m.rear_head, kRearHeadLetters, ' ');
  return letters;
}

// The lines as the page quotes them: after each that held more than the columns the
// conversion reads, the mark, in the code page the page reads deck text in.
std::vector<std::string> quoted_lines(std::vector<std::string> lines,
                                      const std::vector<bool>& longer) {
  for (std::size_t i = 0; i < lines.size() && i < longer.size(); ++i) {
    if (longer[i]) lines[i] += kLongerLineMarkCp1252;
  }
  return lines;
}

// lines: as the loader read them, for what the page takes from them; quoted: the same with the
// mark of a longer line, for what it shows of them.
ReportPage build(const Explanation& e, const std::vector<std::string>& lines,
                 const std::vector<std::string>& quoted, std::string_view deck_name) {
  ReportPage p;
  p.summary.deck_name = std::string(deck_name);
  p.summary.result = e.result;
  p.summary.service = std::string(page::deck_line_text(lines, 2));
  const std::vector<Record> records = read_keyword_text(e.keyword_text);
  const page::ExchangerModel exchanger = page::read_exchanger(records);
  const std::string written = type_as_written(lines);
  p.summary.units = units_of(exchanger);
  if (e.result.ok() && exchanger.air_cooler()) {
    // An air cooler draws no heads: the type line, when the deck has one, is only quoted.
    p.summary.type_as_written = written.empty() ? "air cooler" : written + " (air cooler)";
  } else if (e.result.ok()) {
    p.summary.exchanger_type = letters_used(exchanger, written);
    p.summary.type_as_written = written;
  }
  const std::vector<page::ReviewFlag> flags = page::review_flags(exchanger, written);
  p.summary.review_flags = e.result.ok() ? flags.size() : 0;
  std::string body = heading(p.summary, quoted);
  if (!e.result.ok()) {
    body += error_section(e.result, quoted);
  } else {
    body += page::data_sheet_section(exchanger, written, p.summary.exchanger_type);
    const std::string title =
        page::escaped_name(p.summary.deck_name) + ": " +
        html_text(exchanger.air_cooler() ? std::string("air-cooled exchanger")
                                         : p.summary.exchanger_type + " exchanger") +
        " with its nozzles";
    body += "<section id=\"drawing\"><h2>Drawing</h2><figure>" +
            page::exchanger_svg(exchanger, title, written) + "</figure></section>";
    body += page::nozzle_schedule_section(exchanger);
    body += page::flags_section(flags, e, quoted);
    body += page::notes_section(e.result.notes, quoted);
    body += page::records_section(e, records, quoted);
  }
  p.html = page_html(p.summary, body);
  return p;
}

}  // namespace

ReportPage build_report_page(std::string_view deck_bytes, std::string_view deck_name) {
  std::vector<std::string> lines;
  const Explanation e = explain_text_quoting(deck_bytes, lines);
  return build(e, lines, quoted_lines(lines, quote_deck_lines(deck_bytes).longer), deck_name);
}

std::string write_report_file(const std::string& path, std::string_view html) {
  return write_output_file(path, html, "page");
}

ReportPage build_report_page_from_file(const std::string& deck_path) {
  // The loader reads the deck: the lines the page quotes are the very lines the records come
  // from, and a deck that cannot be read gets the loader's own message. Only which lines held
  // more than it reads is looked up again.
  std::vector<std::string> lines;
  const Explanation e = explain_file_quoting(deck_path, lines);
  std::vector<bool> longer;
  if (!lines.empty()) longer = quote_deck_file(deck_path).longer;
  return build(e, lines, quoted_lines(lines, longer), file_name_of(deck_path));
}

}  // namespace qalt2morv
