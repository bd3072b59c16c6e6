// The keyword file reader: the shapes the record writer produces, read back line by line.
#include "qalt2morv/keyword_reader.hpp"

#include <cstddef>
#include <unordered_map>

#include "core/code_page.hpp"
#include "library/record_spans.hpp"

namespace qalt2morv {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The numbers the writer prints: an optional minus, digits, optionally a point and digits.
bool is_number(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  const std::size_t digits_start = i;
  while (i < s.size() && is_digit(s[i])) ++i;
  if (i == digits_start) return false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    const std::size_t fraction_start = i;
    while (i < s.size() && is_digit(s[i])) ++i;
    if (i == fraction_start) return false;
  }
  return i == s.size();
}

bool is_quoted(std::string_view s) { return s.size() >= 2 && s.front() == '"' && s.back() == '"'; }

// An entry line: " , " is blank; "V, " is V; a quoted text loses its quotes; anything else
// (a tagged entry "V,T") stays as written.
std::string entry_value(std::string_view line) {
  if (line == " , ") return {};
  if (line.size() >= 2 && line.substr(line.size() - 2) == ", ") line.remove_suffix(2);
  if (is_quoted(line)) line = line.substr(1, line.size() - 2);
  return std::string(line);
}

// Reads the header of one record into r.
void read_header(std::string_view content, Record& r) {
  const std::size_t comma = content.find(',');
  if (comma == std::string_view::npos) {
    r.key = std::string(content);
    r.kind = RecordKind::text;
    return;
  }
  r.key = std::string(content.substr(0, comma));
  const std::string_view rest = content.substr(comma + 1);
  if (list_entry_count(rest) > 0) {
    r.kind = RecordKind::list;
    return;
  }
  const bool scalar = rest.size() >= 2 && rest.substr(rest.size() - 2) == ",0";
  const std::string_view field = scalar ? rest.substr(0, rest.size() - 2) : rest;
  if (scalar && is_number(field)) {
    r.kind = RecordKind::number;
    r.value = std::string(field);
  } else if (scalar && is_quoted(field)) {
    r.kind = RecordKind::text;
    r.value = std::string(field.substr(1, field.size() - 2));
  } else {
    r.kind = RecordKind::text;  // a message line, or a raw line
    r.value = std::string(field);
  }
}

}  // namespace

std::vector<Record> read_keyword_text(std::string_view text) {
  std::vector<RecordSpan> spans;
  split_record_spans(text, spans);
  std::vector<Record> records;
  records.reserve(spans.size());
  std::unordered_map<std::string_view, int> seen;
  for (const RecordSpan& span : spans) {
    Record r;
    std::size_t pos = 0;
    read_header(take_line(span.text, pos).content, r);
    while (pos < span.text.size())
      r.values.push_back(entry_value(take_line(span.text, pos).content));
    r.text = std::string(span.text);
    r.occurrence = ++seen[span.key];
    records.push_back(std::move(r));
  }
  return records;
}

std::string keyword_text_as_utf8(std::string_view text) { return ansi_to_utf8(text); }

}  // namespace qalt2morv
