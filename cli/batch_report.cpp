// Writing the batch report: the same columns in CSV and in JSON Lines.
#include "batch_report.hpp"

#include <nlohmann/json.hpp>
#include <string_view>

#include "qalt2morv/convert.hpp"
#include "qalt2morv/output_file.hpp"
#include "shown_names.hpp"

namespace qalt2morv::cli {

namespace {

bool ends_with_blind(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = s[s.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

// A cell a spreadsheet would take for a formula (it begins with =, +, -, @, a tab or a carriage
// return) gets a leading apostrophe, as spreadsheet-safe exporters do; nothing else changes.
// Then RFC 4180 quoting: a field with a comma, quote or line end is quoted, quotes doubled.
std::string csv_field(const std::string& text) {
  std::string s;
  if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos)
    s = "'";
  s += text;
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + '"';
}

// Adds key to j; a name that is not UTF-8 also gets key + "_bytes": its bytes with each byte
// outside UTF-8 as \xHH and a backslash as \\, from which the name's bytes come back whole.
void add_name(nlohmann::ordered_json& j, const std::string& key, const std::string& name) {
  j[key] = name;
  std::string bytes;
  bool utf8 = true;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t n = utf8_sequence(name, i);
    if (n == 0) {
      utf8 = false;
      append_byte_escape(bytes, static_cast<unsigned char>(name[i]));
      ++i;
      continue;
    }
    if (name[i] == '\\') bytes += '\\';
    bytes.append(name, i, n);
    i += n;
  }
  if (!utf8) j[key + "_bytes"] = bytes;
}

}  // namespace

ReportFormat report_format(const std::string& path) {
  if (ends_with_blind(path, ".csv")) return ReportFormat::csv;
  if (ends_with_blind(path, ".jsonl")) return ReportFormat::jsonl;
  return ReportFormat::none;
}

std::string write_report(const std::string& path, ReportFormat format,
                         const std::vector<ReportRow>& rows) {
  std::string text;
  if (format == ReportFormat::csv) {
    text += "deck,keyword_file,status,line,field,message,notes,note_text\n";
    for (const auto& r : rows) {
      text += csv_field(r.deck) + ',' + csv_field(r.keyword_file) + ',' + csv_field(r.status) +
              ',' + (r.line > 0 ? std::to_string(r.line) : std::string()) + ',' +
              csv_field(r.field) + ',' + csv_field(r.message) + ',' + std::to_string(r.notes) +
              ',' + csv_field(r.note_text) + '\n';
    }
  } else {
    for (const auto& r : rows) {
      // Keys in the order of the CSV columns.
      nlohmann::ordered_json j;
      add_name(j, "deck", r.deck);
      add_name(j, "keyword_file", r.keyword_file);
      j["status"] = r.status;
      j["line"] = r.line > 0 ? nlohmann::ordered_json(r.line) : nlohmann::ordered_json();
      j["field"] = r.field;
      j["message"] = r.message;
      j["notes"] = r.notes;
      j["note_text"] = r.note_text;
      // Deck names from an old archive may hold bytes that are not UTF-8: replaced here (not
      // thrown on), and kept whole in the "_bytes" keys.
      text += j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    }
  }
  // Through the library's one writer: whole or not at all, never a 0-byte report.
  return write_output_file(path, text, "report");
}

std::string report_table(ReportFormat format, const std::vector<std::string>& columns,
                         const std::vector<nlohmann::ordered_json>& rows) {
  const auto dump = [](const nlohmann::ordered_json& j) {
    // Paths from an old archive may hold bytes that are not UTF-8: replace, not throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  };
  std::string text;
  if (format == ReportFormat::jsonl) {
    for (const auto& row : rows) {
      nlohmann::ordered_json ordered = nlohmann::ordered_json::object();
      for (const std::string& c : columns) ordered[c] = row.contains(c) ? row[c] : nullptr;
      text += dump(ordered) + '\n';
    }
    return text;
  }
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i) text += ',';
    text += csv_field(columns[i]);
  }
  text += '\n';
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i) text += ',';
      const nlohmann::ordered_json cell = row.contains(columns[i]) ? row[columns[i]] : nullptr;
      if (cell.is_string())
        text += csv_field(cell.get<std::string>());
      else if (!cell.is_null())
        text += dump(cell);
    }
    text += '\n';
  }
  return text;
}

}  // namespace qalt2morv::cli
