// qalt2morv explain: the deck lines behind each record of a deck's keyword file, the
// absent records a line would bring in, and the lines whose change fails the conversion.
#include <algorithm>
#include <cctype>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli_app.hpp"
#include "commands.hpp"
#include "json_records.hpp"
#include "qalt2morv/deck_layout.hpp"
#include "qalt2morv/deck_quotes.hpp"
#include "qalt2morv/deck_stream.hpp"
#include "qalt2morv/explain.hpp"
#include "qalt2morv/keyword_reader.hpp"
#include "qalt2morv/keyword_records.hpp"
#include "shown_names.hpp"

namespace qalt2morv::cli {
namespace {

struct ExplainSettings {
  std::string deck;
  std::vector<std::string> keys;
  bool missing = false;
  int line = 0;
  std::string format = "text";
};

// Removes at most one "\n" and then one "\r": "x\r\n" becomes "x", but "x\n\n" becomes "x\n".
std::string without_last_line_end(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

// binary_search is correct only when lines is sorted in ascending order.
bool holds(const std::vector<int>& lines, int line) {
  return std::binary_search(lines.begin(), lines.end(), line);
}

// Holds a reference to the settings, so it must not outlive them. A record is shown only when it
// passes both the key test and the line test.
struct Selection {
  const ExplainSettings& st;
  bool key_wanted(const std::string& key) const {
    return st.keys.empty() || std::find(st.keys.begin(), st.keys.end(), key) != st.keys.end();
  }
  bool lines_wanted(const std::vector<int>& lines) const {
    return st.line == 0 || holds(lines, st.line);
  }
};

// A number is given as written and a text is quoted. A list is joined with ", ", with each blank
// entry written as (blank); for example, {"1", "", "x"} gives "1, (blank), x".
std::string values_as_written(const Record& r) {
  if (r.kind == RecordKind::number) return r.value;
  if (r.kind == RecordKind::text) return "\"" + r.value + "\"";
  std::string s;
  for (std::size_t i = 0; i < r.values.size(); ++i)
    s += (i ? ", " : "") + (r.values[i].empty() ? "(blank)" : r.values[i]);
  return s;
}

// Only occurrences above 1 are numbered: "Key (2)". The diff command writes "#2" instead.
std::string record_name(const std::string& key, int occurrence) {
  return occurrence > 1 ? key + " (" + std::to_string(occurrence) + ")" : key;
}

// The quoted text is added only when l lies in 1..texts.size(), read from texts[l-1]. An empty
// texts vector therefore prints just the line and its field.
void print_lines(std::ostream& out, const std::vector<int>& lines,
                 const std::vector<std::string>& texts) {
  for (const int l : lines) {
    out << "  " << line_and_field(l);
    if (l >= 1 && static_cast<std::size_t>(l) <= texts.size())
      out << ": " << texts[static_cast<std::size_t>(l) - 1];
    out << '\n';
  }
}

// The keys asked for that this deck's keyword file lacks, each with every line that would
// bring one of its records in, ascending (none when no single line does).
std::vector<std::pair<std::string, std::vector<int>>> keys_not_written(
    const Explanation& e, const std::vector<std::string>& keys) {
  // A key with at least one written record is skipped. Otherwise the lines of all its absent
  // occurrences are merged, sorted and deduplicated: {12, 40} and {12} give {12, 40}. A key asked
  // for twice is listed twice.
  std::vector<std::pair<std::string, std::vector<int>>> lacking;
  for (const std::string& key : keys) {
    const bool written = std::any_of(e.records.begin(), e.records.end(),
                                     [&](const ExplainedRecord& r) { return r.key == key; });
    if (written) continue;
    std::vector<int> lines;
    for (const AbsentRecord& a : e.absent) {
      if (a.key == key) lines.insert(lines.end(), a.lines.begin(), a.lines.end());
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    lacking.emplace_back(key, std::move(lines));
  }
  return lacking;
}

// The caller supplies the ending; print_text adds ":" when lines follow.
std::string not_written_message(const std::string& key, const std::vector<int>& lines) {
  if (lines.empty())
    return key + " is not written for this deck, and no change of a single deck line writes it";
  return key + " is not written for this deck; a change of one of these lines writes it";
}

// Builds the same list as print_text's lacking block, with each key, its lines and its message in
// UTF-8.
nlohmann::ordered_json not_written_json(const Explanation& e,
                                        const std::vector<std::string>& keys) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& [key, lines] : keys_not_written(e, keys)) {
    list.push_back({{"key", keyword_text_as_utf8(key)},
                    {"lines", nlohmann::ordered_json(lines)},
                    {"message", keyword_text_as_utf8(not_written_message(key, lines))}});
  }
  return list;
}

// The records are read again from the keyword text and paired with e.records by index, up to the
// shorter list. This relies on both lists being in the same order. The output runs in this order:
// written records, lacking keys, other absent records, then failing lines.
void print_text(std::ostream& out, const Explanation& e, const std::vector<std::string>& texts,
                const Selection& sel) {
  const std::vector<Record> records = read_keyword_text(e.keyword_text);
  // Index pairing: records[i] supplies the values for e.records[i].
  for (std::size_t i = 0; i < e.records.size() && i < records.size(); ++i) {
    const ExplainedRecord& r = e.records[i];
    if (!sel.key_wanted(r.key) || !sel.lines_wanted(r.lines)) continue;
    out << record_name(r.key, r.occurrence) << " = " << values_as_written(records[i]) << '\n';
    if (r.lines.empty()) out << "  (no deck line changes it)\n";
    print_lines(out, r.lines, texts);
    // What the conversion made of those lines: a default and where it came from, say.
    for (const ConversionNote& n : r.notes) out << "  note: " << one_line(note_text(n)) << '\n';
  }
  // A key asked for by name that this deck does not write is said so, with the lines that
  // would bring it in.
  const auto lacking = keys_not_written(e, sel.st.keys);
  // Each lacking key's absent records are printed under its message, whatever --line says.
  for (const auto& [key, lines] : lacking) {
    out << not_written_message(key, lines) << (lines.empty() ? "\n" : ":\n");
    for (const AbsentRecord& a : e.absent) {
      if (a.key != key) continue;
      out << "absent: " << record_name(a.key, a.occurrence) << '\n';
      print_lines(out, a.lines, texts);
    }
  }
  // Keys already reported as lacking, so the loop below does not print their absent records a
  // second time.
  const auto said = [&](const std::string& key) {
    return std::any_of(lacking.begin(), lacking.end(),
                       [&](const auto& k) { return k.first == key; });
  };
  // Absent records appear only when --missing, --line or a key is given; a bare run shows only
  // written records and failing lines.
  if (sel.st.missing || sel.st.line != 0 || !sel.st.keys.empty()) {
    for (const AbsentRecord& a : e.absent) {
      if (!sel.key_wanted(a.key) || !sel.lines_wanted(a.lines) || said(a.key)) continue;
      out << "absent: " << record_name(a.key, a.occurrence)
          << ", not written for this deck; written when one of these lines changes\n";
      print_lines(out, a.lines, texts);
    }
  }
  // Failing lines obey only --line; the key filter does not apply to them.
  for (const int l : e.failing_lines) {
    if (sel.st.line == 0 || l == sel.st.line)
      out << "line " << l << ": a change here can fail the conversion\n";
  }
}

nlohmann::ordered_json lines_json(const std::vector<int>& lines) {
  return nlohmann::ordered_json(lines);
}

// Beside "lines": the field each of those lines fills, in the same order.
nlohmann::ordered_json fields_json(const std::vector<int>& lines) {
  // An empty name stands in for a line with no layout entry, so "fields" always has the same
  // length and order as "lines".
  nlohmann::ordered_json fields = nlohmann::ordered_json::array();
  for (const int l : lines) {
    const DeckLineField* f = deck_line_field(l);
    fields.push_back(f != nullptr ? std::string(f->name) : std::string());
  }
  return fields;
}

// The document is written even when the conversion failed, with the status as an integer and the
// message and line added. Records and absent records are filtered as in the text output.
void print_json(std::ostream& out, const ExplainSettings& st, const Explanation& e,
                const Selection& sel) {
  nlohmann::ordered_json doc = {{"deck", name_text(st.deck)},
                                {"status", static_cast<int>(e.result.status)}};
  if (!e.result.ok()) {
    doc["message"] = message_text(e.result.message);
    doc["line"] = e.result.line;
  }
  // Each record's text loses its one final line end before it becomes UTF-8.
  nlohmann::ordered_json records = nlohmann::ordered_json::array();
  for (const ExplainedRecord& r : e.records) {
    if (!sel.key_wanted(r.key) || !sel.lines_wanted(r.lines)) continue;
    records.push_back({{"key", keyword_text_as_utf8(r.key)},
                       {"occurrence", r.occurrence},
                       {"text", keyword_text_as_utf8(without_last_line_end(r.text))},
                       {"lines", lines_json(r.lines)},
                       {"fields", fields_json(r.lines)},
                       {"notes", notes_json(r.notes)}});
  }
  nlohmann::ordered_json absent = nlohmann::ordered_json::array();
  for (const AbsentRecord& a : e.absent) {
    if (!sel.key_wanted(a.key) || !sel.lines_wanted(a.lines)) continue;
    absent.push_back({{"key", keyword_text_as_utf8(a.key)},
                      {"occurrence", a.occurrence},
                      {"lines", lines_json(a.lines)},
                      {"fields", fields_json(a.lines)}});
  }
  nlohmann::ordered_json failing = nlohmann::ordered_json::array();
  for (const int l : e.failing_lines) {
    if (st.line == 0 || l == st.line) failing.push_back(l);
  }
  doc["records"] = std::move(records);
  doc["absent"] = std::move(absent);
  doc["failing_lines"] = std::move(failing);
  // After a failure nothing is known of what a line would bring in.
  if (!st.keys.empty() && e.result.ok()) doc["not_written"] = not_written_json(e, st.keys);
  out << doc.dump() << '\n';
}

// The keys the converter can write, once each, in keyword-file order.
std::vector<std::string> known_keys() {
  std::vector<std::string> keys;
  for (const KeywordRecordInfo& r : keyword_records()) {
    if (std::find(keys.begin(), keys.end(), r.key) == keys.end()) keys.emplace_back(r.key);
  }
  return keys;
}

// The three known keys nearest a key the converter never writes (letter case ignored).
std::vector<std::string> nearest_keys(const std::string& key,
                                      const std::vector<std::string>& known) {
  const auto lower = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  std::vector<std::pair<std::size_t, std::string>> ranked;
  for (const std::string& k : known) ranked.emplace_back(edit_distance(lower(key), lower(k)), k);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> nearest;
  for (std::size_t i = 0; i < ranked.size() && i < 3; ++i) nearest.push_back(ranked[i].second);
  return nearest;
}

// A key no record of the converter has is a slip: exit 2 with the keys it may have meant.
bool unknown_keys(const ExplainSettings& st, std::ostream& err) {
  const std::vector<std::string> known = known_keys();
  bool unknown = false;
  for (const std::string& key : st.keys) {
    if (std::find(known.begin(), known.end(), key) != known.end()) continue;
    unknown = true;
    err << "qalt2morv: explain: the converter writes no record \"" << key << "\"; nearest: ";
    const std::vector<std::string> nearest = nearest_keys(key, known);
    for (std::size_t i = 0; i < nearest.size(); ++i) err << (i ? ", " : "") << nearest[i];
    err << "\n";
  }
  if (unknown) err << "try 'qalt2morv records' for every key\n";
  return unknown;
}

// Keys are checked before any deck is read, so a mistyped key exits with kExitUsage without
// touching the deck. Other failures exit 1. Text output prints nothing on failure, while JSON
// still prints its document.
int run_explain(const ExplainSettings& st, std::istream& in, std::ostream& out, std::ostream& err) {
  if (unknown_keys(st, err)) return kExitUsage;
  ConvertOptions options;
  options.line_ending = LineEnding::lf;
  DeckQuotes quotes;
  Explanation e;
  if (st.deck == "-") {
    std::string bytes;
    // A non-empty cause means standard input could not be read; the command exits 1 without any
    // JSON document.
    const std::string cause = read_deck_stream(in, "-", bytes);
    if (!cause.empty()) {
      err << "qalt2morv: " << one_line(cause) << '\n';
      return 1;
    }
    e = explain_text(bytes, options);
    // Quoting happens only for text output of a deck that converted, the one case that prints
    // texts.
    if (e.result.ok() && st.format != "json") quotes = quote_deck_lines(bytes);
  } else {
    e = explain_file(st.deck, options);
    // Only the lines the loader reads are quoted, 90 columns each: the rest of a huge deck
    // costs its reading, never its size in output.
    if (e.result.ok() && st.format != "json") quotes = quote_deck_file(st.deck);
  }
  const Selection sel{st};
  if (st.format == "json") {
    print_json(out, st, e, sel);
  } else if (e.result.ok()) {
    print_text(out, e, quotes.texts, sel);
  }
  // The error also goes to err after a JSON document. The deck path is put in front of the message
  // except for deck_unreadable.
  if (!e.result.ok()) {
    err << "qalt2morv: "
        << one_line((e.result.status == Status::deck_unreadable ? "" : st.deck + ": ") +
                    e.result.message)
        << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

// The settings are shared with the returned runner lambda, which keeps them alive after parsing
// writes into them. The runner ignores the final bool argument.
Command add_explain_command(CLI::App& app) {
  auto st = std::make_shared<ExplainSettings>();
  CLI::App* sub = app.add_subcommand(
      "explain", "Show the deck lines behind each record of a deck's keyword file.");
  sub->footer(
      "How the lines are found: for every deck line L from 1 to 499, a deck of fewer than L\n"
      "lines is first extended to L lines (empty lines after its last one); then line L is\n"
      "replaced in turn by each probe and the variant converted. The probes for every line are\n"
      "the empty line and 7; a line the conversion reads as a number (see `qalt2morv lines`)\n"
      "also gets -7, and 99999 when read as an integer field or 99999. when read as a real or\n"
      "tolerant real field. Records are matched by key and occurrence: line L is behind a\n"
      "record whose text differs, or which is gone, in a variant that converts; a record that\n"
      "only a variant writes is absent, and L would bring it in; a variant that fails puts L\n"
      "among the failing lines.");
  sub->add_option("deck", st->deck, "Deck file, or - for standard input")->required();
  // A positional list: every argument after the deck is taken as a key.
  sub->add_option("keys", st->keys, "Only the records of these keys");
  sub->add_flag("--missing", st->missing,
                "Also the absent records and the lines that would bring them in");
  sub->add_option("--line", st->line, "Only what deck line N is behind or would bring in")
      ->check(CLI::Range(1, 1000));
  sub->add_option("--format", st->format, "text or json")
      ->check(CLI::IsMember({"text", "json"}))
      ->capture_default_str();
  return {sub, [st](std::istream& in, std::ostream& out, std::ostream& err, bool) {
            return run_explain(*st, in, out, err);
          }};
}

}  // namespace qalt2morv::cli
