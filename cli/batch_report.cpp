// Writing the batch report: the same columns in CSV and in JSON Lines.
#include "batch_report.hpp"

#include <nlohmann/json.hpp>
#include <string_view>

#include "qalt2morv/convert.hpp"
#include "qalt2morv/output_file.hpp"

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

// The length of the UTF-8 sequence at text[i] (shortest form, a scalar value), or 0.
std::size_t utf8_sequence(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) return 1;
  std::size_t n = 0;
  unsigned cp = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2, cp = b & 0x1Fu;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3, cp = b & 0x0Fu;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4, cp = b & 0x07u;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3Fu);
  }
  const bool shortest = n == 2 || (n == 3 && cp >= 0x800) || (n == 4 && cp >= 0x10000);
  return shortest && (cp < 0xD800 || (cp > 0xDFFF && cp <= 0x10FFFF)) ? n : 0;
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
      const auto b = static_cast<unsigned char>(name[i]);
      bytes += "\\x";
      bytes += "0123456789abcdef"[b >> 4];
      bytes += "0123456789abcdef"[b & 0xF];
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
    text += "deck,keyword_file,status,line,field,message,notes\n";
    for (const auto& r : rows) {
      text += csv_field(r.deck) + ',' + csv_field(r.keyword_file) + ',' + csv_field(r.status) +
              ',' + (r.line > 0 ? std::to_string(r.line) : std::string()) + ',' +
              csv_field(r.field) + ',' + csv_field(r.message) + ',' + std::to_string(r.notes) +
              '\n';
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
  for (std::size_t i = 0; i < columns.size(); ++i) text += (i ? "," : "") + csv_field(columns[i]);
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
