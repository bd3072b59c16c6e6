// The report of a batch, one row per deck: CSV with a header row for a spreadsheet, or
// JSON Lines for a program, chosen by the file's extension.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qalt2morv::cli {

struct ReportRow {
  std::string deck;
  std::string keyword_file;
  std::string status;  // converted, failed, up to date, not converted
  int line = 0;        // deck line of a malformed field, 0 when none
  std::string field;   // the field of that line, when known
  std::string message;
  std::size_t notes = 0;  // warnings: what the deck held that was not used as written
  std::string note_text;  // those warnings, "; "-separated
};

enum class ReportFormat { none, csv, jsonl };

// csv for ".csv", jsonl for ".jsonl" (any letter case), none otherwise.
ReportFormat report_format(const std::string& path);

// Writes the rows; returns "" or the cause of a failure.
std::string write_report(const std::string& path, ReportFormat format,
                         const std::vector<ReportRow>& rows);

// A report of other columns in the same two forms, as text: CSV with a header row of the
// columns, or JSON Lines with the columns as keys in their order. Each row is an object
// holding the columns; a null is an empty CSV field.
std::string report_table(ReportFormat format, const std::vector<std::string>& columns,
                         const std::vector<nlohmann::ordered_json>& rows);

}  // namespace qalt2morv::cli
