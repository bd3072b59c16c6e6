// Record boundaries in keyword text: a record is its header line and, for a list header
// "KEY,0,N", the N entry lines after it.
#include "library/record_spans.hpp"

namespace qalt2morv {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::size_t list_entry_count(std::string_view rest) {
  if (rest.size() < 3 || rest.substr(0, 2) != "0," || rest.size() > 2 + 9) return 0;
  std::size_t n = 0;
  for (const char c : rest.substr(2)) {
    if (!is_digit(c)) return 0;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  return n;
}

// Takes the line starting at pos; the content drops "\n" and a "\r" before it (CRLF files).
Line take_line(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  const std::size_t feed = text.find('\n', start);
  const std::size_t end = feed == std::string_view::npos ? text.size() : feed + 1;
  pos = end;
  std::string_view content =
      text.substr(start, (feed == std::string_view::npos ? text.size() : feed) - start);
  if (feed != std::string_view::npos && !content.empty() && content.back() == '\r')
    content.remove_suffix(1);
  return {content, text.substr(start, end - start)};
}

void split_record_spans(std::string_view text, std::vector<RecordSpan>& spans) {
  spans.clear();
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const std::string_view header = take_line(text, pos).content;
    const std::size_t comma = header.find(',');
    std::size_t entries =
        comma == std::string_view::npos ? 0 : list_entry_count(header.substr(comma + 1));
    // A list whose file ends early keeps the entry lines there are.
    for (; entries > 0 && pos < text.size(); --entries) take_line(text, pos);
    spans.push_back({header.substr(0, comma), text.substr(start, pos - start)});
  }
}

}  // namespace qalt2morv
