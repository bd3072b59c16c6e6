// One pair compared: each file read whole (the kind is the library's to recognise), and the
// diff written for people as aligned text or for programs as JSON with stable keys.
#include "diff_pairs.hpp"

#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>

#include "batch_run.hpp"
#include "commands.hpp"
#include "json_records.hpp"
#include "qalt2morv/keyword_reader.hpp"

namespace qalt2morv::cli {
namespace {

// No deck or keyword file comes near this; a larger file (a device that never ends) is not
// read further.
constexpr std::streamsize kMaxInputBytes = std::streamsize{1} << 28;

// Reads in 64 KiB chunks and checks the size after each append, so a file stops being read once it
// passes 2^28 bytes (268435456); at most one chunk past the limit is held. The cause is written
// only on failure.
bool read_whole(const std::string& path, std::string& bytes, std::string& cause) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    cause = "cannot be opened";
    return false;
  }
  bytes.clear();
  char buffer[1 << 16];
  // At the end of the file, read() fails after a short read, and the gcount() test keeps that last
  // partial chunk. The loop ends on the first read that yields no bytes.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (static_cast<std::streamsize>(bytes.size()) > kMaxInputBytes) {
      cause = "is larger than any deck or keyword file";
      return false;
    }
  }
  // Reaching the end sets eof and fail, which is expected; only bad() means the stream itself
  // failed.
  if (in.bad()) {
    cause = "cannot be read";
    return false;
  }
  return true;
}

// Any other value, the empty default included, leaves it to the library to recognise the kind.
DiffInputKind input_kind(const std::string& as) {
  if (as == "deck") return DiffInputKind::deck;
  if (as == "keywords") return DiffInputKind::keywords;
  return DiffInputKind::recognise;
}

const char* side_kind(const DiffSide& side) { return side.is_deck ? "deck" : "keyword file"; }

// An absent text becomes JSON null; a present one is converted by keyword_text_as_utf8 before it
// becomes a string.
nlohmann::ordered_json optional_text(const std::optional<std::string>& text) {
  return text ? nlohmann::ordered_json(keyword_text_as_utf8(*text)) : nlohmann::ordered_json();
}

// Values are UTF-8 already (the library reads texts through the code page).
nlohmann::ordered_json optional_value(const std::optional<std::string>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

// An empty field becomes null, so JSON cannot tell an empty field from no field.
nlohmann::ordered_json text_or_null(const std::string& text) {
  return text.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(text);
}

// changed falls through to the final return, which also covers any value outside the three named
// cases.
const char* change_kind_key(ChangeKind kind) {
  switch (kind) {
    case ChangeKind::only_in_a:
      return "only_in_a";
    case ChangeKind::only_in_b:
      return "only_in_b";
    case ChangeKind::changed:
      break;
  }
  return "changed";
}

// Inner quotes are not escaped. An absent value shows as (none), while an empty one shows as "".
std::string shown(const std::optional<std::string>& value) {
  return value ? "\"" + *value + "\"" : std::string("(none)");
}

std::string line_list(const std::vector<int>& lines) {
  std::string text;
  for (const int line : lines) text += (text.empty() ? "" : ", ") + std::to_string(line);
  return text;
}

}  // namespace

// A is read before B, so when A fails, B is never opened. Only the first problem becomes trouble:
// reading A, then reading B, then A's conversion, then B's. pair.diff is still filled when a
// conversion fails.
PairDiff diff_pair(const std::string& path_a, const std::string& path_b, const DiffSettings& st) {
  PairDiff pair;
  std::string bytes_a, bytes_b, cause;
  if (!read_whole(path_a, bytes_a, cause)) {
    pair.trouble = "A: " + path_a + " " + cause;
    return pair;
  }
  if (!read_whole(path_b, bytes_b, cause)) {
    pair.trouble = "B: " + path_b + " " + cause;
    return pair;
  }
  DiffOptions options;
  options.tolerance = st.tolerance;
  // Both sides get the kind from the same st.as, so "deck" or "keywords" forces it on both files.
  pair.diff = diff_texts({bytes_a, input_kind(st.as)}, {bytes_b, input_kind(st.as)}, options);
  if (!pair.diff.a.result.ok())
    pair.trouble = "A: " + describe_failure(path_a, pair.diff.a.result);
  else if (!pair.diff.b.result.ok())
    pair.trouble = "B: " + describe_failure(path_b, pair.diff.b.result);
  return pair;
}

// For example, key "PresDsgnHS" with occurrence 2 and no slot gives "PresDsgnHS #2". The first
// occurrence gets no number, and a slot is added in brackets.
std::string change_name(const RecordChange& c) {
  std::string name = c.key;
  if (c.occurrence > 1) name += " #" + std::to_string(c.occurrence);
  if (!c.slot.empty()) name += " [" + c.slot + "]";
  return name;
}

void print_diff_text(std::ostream& out, const DiffSettings& st, const Diff& d) {
  out << "A: " << st.a << " (" << side_kind(d.a) << ")\nB: " << st.b << " (" << side_kind(d.b)
      << ")\n";
  if (!d.deck_lines.empty()) {
    out << "Deck lines that differ: " << d.deck_lines.size() << '\n';
    for (const DeckLineChange& l : d.deck_lines) {
      out << "  " << line_and_field(l.line) << ": "
          << (l.a ? "\"" + keyword_text_as_utf8(*l.a) + "\"" : "(none)") << " -> "
          << (l.b ? "\"" + keyword_text_as_utf8(*l.b) + "\"" : "(none)") << '\n';
    }
  }
  // Changed deck lines are printed before this check. A diff whose lines differ but whose records
  // do not lists those lines and then says no record differs.
  if (d.changes.empty()) {
    out << "No record differs.\n";
    return;
  }
  out << "Records that differ: " << d.records_differing() << '\n';
  // Names are padded to the longest one so the values line up; with names of 5 and 12 characters,
  // both take 12 columns. std::left is sticky, so it stays set on out after this call.
  std::size_t width = 0;
  for (const RecordChange& c : d.changes) width = std::max(width, change_name(c).size());
  for (const RecordChange& c : d.changes) {
    out << "  " << std::left << std::setw(10) << change_kind_text(c.kind) << ' '
        << std::setw(static_cast<int>(width)) << change_name(c) << "  " << shown(c.a) << " -> "
        << shown(c.b);
    if (!c.lines.empty()) out << "  (deck lines " << line_list(c.lines) << ')';
    out << '\n';
  }
}

// ordered_json keeps keys in insertion order, so every run emits the same key order. Deck lines
// and changes keep the order they have in d.
nlohmann::ordered_json diff_json(const DiffSettings& st, const Diff& d) {
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (const DeckLineChange& l : d.deck_lines) {
    lines.push_back({{"line", l.line},
                     {"field", text_or_null(l.field)},
                     {"a", optional_text(l.a)},
                     {"b", optional_text(l.b)}});
  }
  nlohmann::ordered_json changes = nlohmann::ordered_json::array();
  for (const RecordChange& c : d.changes) {
    changes.push_back({{"kind", change_kind_key(c.kind)},
                       {"key", keyword_text_as_utf8(c.key)},
                       {"occurrence", c.occurrence},
                       {"slot", text_or_null(c.slot)},
                       {"a", optional_value(c.a)},
                       {"b", optional_value(c.b)},
                       {"lines", c.lines}});
  }
  // The side kind here is "deck" or "keywords", matching the values that st.as takes, while the
  // text output says "keyword file".
  return {{"a", {{"path", st.a}, {"kind", d.a.is_deck ? "deck" : "keywords"}}},
          {"b", {{"path", st.b}, {"kind", d.b.is_deck ? "deck" : "keywords"}}},
          {"tolerance", st.tolerance},
          {"records_differing", d.records_differing()},
          {"deck_lines", std::move(lines)},
          {"changes", std::move(changes)}};
}

}  // namespace qalt2morv::cli
