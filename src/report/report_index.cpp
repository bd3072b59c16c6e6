// The index over a batch's pages: one row per deck, failures marked, each with its link.
#include <string>
#include <string_view>
#include <vector>

#include "qalt2morv/report.hpp"
#include "report/markup/page_text.hpp"
#include "report/report_style.hpp"

namespace qalt2morv {
namespace {

std::string status_cell(const ConvertResult& r) {
  if (r.ok()) return "<td class=\"status-ok\">converted</td>";
  return "<td class=\"status-failed\">failed: " + page::escaped_name(r.message) + "</td>";
}

// A link that can only name a page beside the index or below it: "./" and then each byte of
// the page's relative path percent-encoded but for letters, digits, "-._~" and the "/" between
// folders. No scheme ("javascript:", "https:") and no host can survive that; a path with an
// empty, "." or ".." step gets no link at all (a browser reads "%2E%2E" as "..").
std::string page_href(const std::string& link) {
  std::string href = "./";
  std::size_t step_start = 0;
  for (std::size_t i = 0; i <= link.size(); ++i) {
    if (i == link.size() || link[i] == '/') {
      const std::string_view step(link.data() + step_start, i - step_start);
      if (step.empty() || step == "." || step == "..") return {};
      step_start = i + 1;
      if (i < link.size()) href += '/';
      continue;
    }
    const auto c = static_cast<unsigned char>(link[i]);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      href += static_cast<char>(c);
    } else {
      href += '%';
      href += "0123456789ABCDEF"[c >> 4];
      href += "0123456789ABCDEF"[c & 0xF];
    }
  }
  return href;
}

std::string link_cell(const std::string& link) {
  const std::string href = link.empty() ? std::string() : page_href(link);
  if (href.empty()) return "<td>no page</td>";
  return "<td><a href=\"" + href + "\">" + page::escaped_name(link) + "</a></td>";
}

// The folder of a deck in the batch: its page's folder, which mirrors the deck's.
std::string folder_of(const std::string& link) {
  const std::size_t slash = link.find_last_of('/');
  return slash == std::string::npos ? std::string() : link.substr(0, slash + 1);
}

std::string index_row(const ReportIndexEntry& e) {
  const ReportSummary& s = e.summary;
  std::string type = html_text(s.type_as_written);
  if (!s.exchanger_type.empty() && s.exchanger_type != s.type_as_written)
    type += " (" + html_text(s.exchanger_type) + ")";
  return "<tr class=\"deck\" data-status=\"" + std::string(s.result.ok() ? "converted" : "failed") +
         "\"><td><span class=\"folder\">" + page::escaped_name(folder_of(e.page_link)) + "</span>" +
         page::escaped_name(s.deck_name) + "</td><td>" + html_text(s.service) + "</td><td>" + type +
         "</td><td>" + html_text(s.units) + "</td>" + status_cell(s.result) + "<td>" +
         std::to_string(s.result.warning_count()) + "</td><td>" + std::to_string(s.review_flags) +
         "</td>" + link_cell(e.page_link) + "</tr>";
}

}  // namespace

std::string build_report_index(const std::vector<ReportIndexEntry>& entries) {
  std::size_t failed = 0, with_warnings = 0;
  std::string rows;
  for (const ReportIndexEntry& e : entries) {
    if (!e.summary.result.ok()) ++failed;
    if (e.summary.result.warning_count() != 0) ++with_warnings;
    rows += index_row(e);
  }
  return page::html_head("Deck reports", page::kReportStyle) + "<body><h1>Deck reports</h1><p>" +
         std::to_string(entries.size()) + " decks, " + std::to_string(failed) + " failed, " +
         std::to_string(with_warnings) +
         " with warnings.</p><table class=\"index\"><tr><th>Deck</th>"
         "<th>Service (deck line 2)</th><th>Type as written</th><th>Units</th><th>Status</th>"
         "<th>Warnings</th><th>Worth a look</th><th>Page</th></tr>" +
         rows + "</table></body></html>\n";
}

}  // namespace qalt2morv
