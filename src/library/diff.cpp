// A diff in three steps: each side becomes keyword text (a deck is converted), the records are
// compared, and only when some differ are the decks explained, since an explanation costs a
// thousand conversions and most pairs of a folder are alike.
#include "qalt2morv/diff.hpp"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "core/keyword_writer.hpp"
#include "library/diff_deck_lines.hpp"
#include "library/diff_records.hpp"
#include "qalt2morv/explain.hpp"
#include "qalt2morv/keyword_reader.hpp"

namespace qalt2morv {
namespace {

using RecordName = std::pair<std::string, int>;
using LinesBehind = std::map<RecordName, std::vector<int>>;

bool is_deck(const DiffInput& input) {
  if (input.kind != DiffInputKind::recognise) return input.kind == DiffInputKind::deck;
  return !looks_like_keyword_text(input.bytes);
}

ConvertOptions lf_options() {
  ConvertOptions options;
  options.line_ending = LineEnding::lf;
  return options;
}

DiffSide prepare(const DiffInput& input) {
  DiffSide side;
  side.is_deck = is_deck(input);
  if (side.is_deck) {
    side.result = convert_text(input.bytes, side.keyword_text, lf_options());
  } else {
    side.keyword_text = std::string(input.bytes);
  }
  return side;
}

// For every record the deck writes, the lines behind it; for every record it could write,
// the lines that would bring it in.
LinesBehind lines_behind(std::string_view deck) {
  Explanation e = explain_text(deck, lf_options());
  LinesBehind behind;
  for (ExplainedRecord& r : e.records) behind[{r.key, r.occurrence}] = std::move(r.lines);
  for (AbsentRecord& r : e.absent) behind[{r.key, r.occurrence}] = std::move(r.lines);
  return behind;
}

const std::vector<int>* lines_of(const LinesBehind& behind, const RecordChange& c) {
  const auto found = behind.find({c.key, c.occurrence});
  return found == behind.end() ? nullptr : &found->second;
}

// The lines behind a change on either side that are also lines the decks hold differently.
std::vector<int> differing_lines_behind(const RecordChange& c, const LinesBehind& a,
                                        const LinesBehind& b, const std::set<int>& differing) {
  std::set<int> lines;
  for (const std::vector<int>* side : {lines_of(a, c), lines_of(b, c)}) {
    if (side == nullptr) continue;
    for (const int line : *side) {
      if (differing.count(line)) lines.insert(line);
    }
  }
  return {lines.begin(), lines.end()};
}

void fill_lines(Diff& d, const DiffInput& a, const DiffInput& b) {
  if (d.a.is_deck && d.b.is_deck) {
    std::set<int> differing;
    for (const DeckLineChange& l : d.deck_lines) differing.insert(l.line);
    const LinesBehind behind_a = lines_behind(a.bytes);
    const LinesBehind behind_b = lines_behind(b.bytes);
    for (RecordChange& c : d.changes)
      c.lines = differing_lines_behind(c, behind_a, behind_b, differing);
    return;
  }
  if (!d.a.is_deck && !d.b.is_deck) return;
  const LinesBehind behind = lines_behind(d.a.is_deck ? a.bytes : b.bytes);
  for (RecordChange& c : d.changes) {
    if (const std::vector<int>* lines = lines_of(behind, c)) c.lines = *lines;
  }
}

// The severities a message line may carry, as the record writer numbers them.
constexpr int kFirstSeverity = 1;
constexpr int kLastSeverity = 5;

// A message line as the writer writes one ("Message,Warning;..."); its head is taken from the
// writer itself, so the two cannot disagree on the words.
bool is_message_line(std::string_view line) {
  char written[kMessageBufferSize];
  for (int severity = kFirstSeverity; severity <= kLastSeverity; ++severity) {
    if (format_message(written, 0, severity, 0.0f, 0, 0.0f, 0, 0) == 0) continue;
    const std::string_view head(written, std::string_view(written).find(';') + 1);
    if (line.substr(0, head.size()) == head) return true;
  }
  return false;
}

}  // namespace

const char* change_kind_text(ChangeKind kind) {
  switch (kind) {
    case ChangeKind::only_in_a:
      return "only in A";
    case ChangeKind::only_in_b:
      return "only in B";
    case ChangeKind::changed:
      break;
  }
  return "changed";
}

bool looks_like_keyword_text(std::string_view text) {
  // The first line with its line end, so that a CRLF file's line reads as it does whole.
  const std::size_t feed = text.find('\n');
  const std::vector<Record> first =
      read_keyword_text(text.substr(0, feed == std::string_view::npos ? feed : feed + 1));
  if (is_message_line(text)) return true;
  if (first.empty() || first.front().key.empty()) return false;
  const Record& r = first.front();
  if (r.kind != RecordKind::text) return true;  // a number, or a list header
  // A text record the reader knows is quoted: KEY,"TEXT",0 (a raw line is a text as well).
  std::string_view header = r.text;
  while (!header.empty() && (header.back() == '\n' || header.back() == '\r'))
    header.remove_suffix(1);
  const std::string quoted = r.key + ",\"" + r.value + "\",0";
  return header == quoted;
}

std::size_t Diff::records_differing() const {
  std::set<std::pair<std::string_view, int>> names;
  for (const RecordChange& c : changes) names.insert({c.key, c.occurrence});
  return names.size();
}

Diff diff_texts(const DiffInput& a, const DiffInput& b, const DiffOptions& options) {
  Diff d;
  d.a = prepare(a);
  d.b = prepare(b);
  if (!d.ok()) return d;
  d.changes = compare_records(read_keyword_text(d.a.keyword_text),
                              read_keyword_text(d.b.keyword_text), options.tolerance);
  if (d.a.is_deck && d.b.is_deck) d.deck_lines = compare_deck_lines(a.bytes, b.bytes);
  if (!d.changes.empty()) fill_lines(d, a, b);
  return d;
}

}  // namespace qalt2morv
