#include "page_summary_fields.hpp"

#include <charconv>
#include <cstddef>
#include <string_view>

namespace qalt2morv::cli {

namespace {

// deck name, service, type as written, letters used, units, warnings, review flags.
constexpr std::size_t kFieldCount = 7;

bool read_count(std::string_view text, std::size_t& count) {
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, count);
  return ec == std::errc() && stop == end && !text.empty();
}

}  // namespace

std::vector<std::string> summary_fields(const ReportSummary& s) {
  return {s.deck_name,
          s.service,
          s.type_as_written,
          s.exchanger_type,
          s.units,
          std::to_string(s.result.warning_count()),
          std::to_string(s.review_flags)};
}

bool summary_from_fields(const std::vector<std::string>& fields, ReportSummary& s) {
  std::size_t warnings = 0, flags = 0;
  if (fields.size() != kFieldCount || !read_count(fields[5], warnings) ||
      !read_count(fields[6], flags))
    return false;
  s = ReportSummary();
  s.deck_name = fields[0];
  s.service = fields[1];
  s.type_as_written = fields[2];
  s.exchanger_type = fields[3];
  s.units = fields[4];
  // The index counts the warnings; their texts are on the page itself.
  s.result.notes.assign(warnings, ConversionNote());
  s.review_flags = flags;
  return true;
}

}  // namespace qalt2morv::cli
