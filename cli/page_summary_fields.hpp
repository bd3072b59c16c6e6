// What the index shows of a page, kept in the page manifest: --update lists a page it does not
// make again with the same row as when it was made.
#pragma once

#include <string>
#include <vector>

#include "qalt2morv/report.hpp"

namespace qalt2morv::cli {

// The summary of a page of a deck that converted, as manifest fields.
std::vector<std::string> summary_fields(const ReportSummary& summary);

// The summary back from its fields; false when they are not what summary_fields writes (the
// page is then made again).
bool summary_from_fields(const std::vector<std::string>& fields, ReportSummary& summary);

}  // namespace qalt2morv::cli
