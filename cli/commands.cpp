// The subcommands beside convert, and convert's JSON output.
#include "commands.hpp"

#include <string>
#include <utility>

#include "json_records.hpp"
#include "qalt2morv/convert.hpp"
#include "qalt2morv/deck_layout.hpp"
#include "qalt2morv/output_file.hpp"
#include "shown_names.hpp"

namespace qalt2morv::cli {

Command add_explain_command(CLI::App& app);
Command add_check_command(CLI::App& app);
Command add_lines_command(CLI::App& app);
Command add_records_command(CLI::App& app);
Command add_report_command(CLI::App& app);
Command add_diff_command(CLI::App& app);

// The six subcommands are registered on app in this list's order, because the elements of a braced
// list are evaluated left to right.
std::vector<Command> add_commands(CLI::App& app) {
  return {add_explain_command(app), add_check_command(app),  add_lines_command(app),
          add_records_command(app), add_report_command(app), add_diff_command(app)};
}

std::string line_and_field(int line) {
  const std::string_view label = deck_line_label(line);
  std::string text = "line " + std::to_string(line);
  if (!label.empty()) text += " (" + std::string(label) + ")";
  return text;
}

std::string note_text(const ConversionNote& n) {
  std::string text = "line " + std::to_string(n.line);
  if (!n.field.empty()) text += " (" + n.field + ")";
  text += std::string(": ") + note_severity_name(n.severity) + " (" + note_kind_name(n.kind) +
          "): " + n.message;
  // The text a cut or capped note is about, unless its message already shows it.
  if (!n.found.empty() && n.message.find(n.found) == std::string::npos)
    text += ": \"" + n.found + "\"";
  return text;
}

// Levenshtein distance kept in one row of b.size()+1 cells, so memory grows with b only. For
// example, "chek" against "check" gives 1 (one insertion).
std::size_t edit_distance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  // The first row is the cost of building b's first j characters from nothing, which is j
  // insertions.
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    // Column 0 is the cost of deleting a's first i characters.
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      // This takes the smallest of three costs: a deletion (the old cell, from the row above, plus
      // 1), an insertion (the new cell to the left, plus 1), and a match or substitution from the
      // diagonal.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // Before overwriting, this cell's old value is saved as the diagonal for column j+1.
      diagonal = up;
    }
  }
  return row[b.size()];
}

// Returns an empty string when deck_line_field knows no field for the line.
std::string field_name_of(int line) {
  const DeckLineField* f = deck_line_field(line);
  return f != nullptr ? std::string(f->name) : std::string();
}

namespace {

constexpr std::string_view kJsonFile = "JSON file";

// JSON holds the records, not the line ends; --strict still decides what converts.
ConvertOptions json_options(bool strict) {
  // Only line_ending and strict are set, so every other ConvertOptions member keeps its default,
  // whatever options the caller had.
  ConvertOptions options;
  options.line_ending = LineEnding::lf;
  options.strict = strict;
  return options;
}

}  // namespace

// The keys are written in insertion order, because ordered_json keeps that order.
std::string result_json(const std::string& deck, const ConvertResult& r,
                        std::string_view keyword_text) {
  // The deck's name is a file name (UTF-8 once); the message may quote deck text.
  nlohmann::ordered_json doc = {{"deck", name_text(deck)},
                                {"status", static_cast<int>(r.status)},
                                {"message", message_text(r.message)},
                                {"line", r.line},
                                {"notes", notes_json(r.notes)}};
  // Records come only from a successful conversion. A failed or withheld one gets an empty array,
  // so the document has the same keys in every case.
  doc["records"] = r.ok() ? records_json(keyword_text)["records"] : nlohmann::ordered_json::array();
  // No indent keeps the document on one line. Invalid UTF-8 is replaced instead of throwing, and
  // the newline ends the line.
  return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
}

bool json_of_deck_text(std::string_view deck_bytes, std::string& doc, ConvertResult& r,
                       bool strict) {
  std::string text;
  r = convert_text(deck_bytes, text, json_options(strict));
  // A withheld deck fails (r.ok() is false) yet still gets status, message and notes. When the
  // conversion failed and nothing was withheld, doc is left as it was.
  if (r.ok() || r.withheld) doc = result_json("-", r, text);
  return r.ok();
}

namespace {

std::string_view output_kind(bool json) {
  return json ? kJsonFile : std::string_view("keyword file");
}

// No conversion runs here, so only status and message are set, and every other field keeps its
// default.
ConvertResult names_deck_failure(std::string_view what) {
  ConvertResult r;
  r.status = Status::output_failed;
  r.message = "the " + std::string(what) + " path names the deck itself";
  return r;
}

// What follows a conversion into an output path: a failed deck removes the old output, a
// converted one is written. When the path was not first compared with the deck, it is compared
// on a failure only: the one writer refuses such a path before it touches anything, so a
// failure then reads as it would have read had the path been looked at first.
ConvertResult write_or_remove(const std::string& deck, const std::string& output, bool json,
                              ConvertResult r, std::string& text, std::string* written,
                              bool deck_path_compared, const FileStamp* deck_file = nullptr,
                              FileStamp* written_file = nullptr,
                              OldFileStep old_file = OldFileStep::removed_first) {
  const std::string_view what = output_kind(json);
  // The path is compared only when the caller has not already compared it, and only on the failure
  // paths below.
  const auto names_deck = [&] { return !deck_path_compared && output_names_deck(output, deck); };
  if (!r.ok()) {
    if (names_deck()) return names_deck_failure(what);
    // A failed conversion removes any old output at the path. The removal's own message, if there
    // is one, is added after the conversion's.
    const std::string left = remove_output_file(output, what, deck);
    if (!left.empty()) r.message += "; " + left;
    return r;
  }
  // For JSON, text becomes the whole document built from the keyword text, so text always holds
  // the bytes to be written.
  if (json) text = result_json(deck, r, text);
  FileStamp stamp;
  // Only with a deck stamp does the writer fill stamp; otherwise stamp stays default-constructed.
  std::string cause = deck_file != nullptr
                          ? write_output_file(output, text, what, deck, *deck_file, stamp, old_file)
                          : write_output_file(output, text, what, deck);
  // The stamp is handed out even when the write failed.
  if (written_file != nullptr) *written_file = stamp;
  if (!cause.empty()) {
    // A write refused because the path is the deck reports the same message the up-front check
    // would have given.
    if (names_deck()) return names_deck_failure(what);
    r.status = Status::output_failed;
    r.message = std::move(cause);
  } else if (written != nullptr) {
    *written = std::move(text);
  }
  return r;
}

}  // namespace

ConvertResult convert_file_to_output(const std::string& deck, const std::string& output, bool json,
                                     const ConvertOptions& options, std::string* written) {
  // This check runs before anything else, so a deck that is its own output is never read or
  // converted.
  if (output_names_deck(output, deck)) return names_deck_failure(output_kind(json));
  std::string text;
  // For JSON, every option except strict is dropped, and line ends are fixed to LF.
  ConvertResult r = convert_file_to_text(deck, text, json ? json_options(options.strict) : options);
  // true means the path was already compared above.
  return write_or_remove(deck, output, json, std::move(r), text, written, true);
}

ConvertResult convert_whole_deck_to_output(const std::string& deck, std::string_view deck_bytes,
                                           const FileStamp& deck_file, const std::string& output,
                                           bool json, const ConvertOptions& options,
                                           std::string* written, FileStamp* written_file,
                                           OldFileStep old_file) {
  std::string text;
  // The bytes are already in memory, so nothing is read here. Passing false means the path is
  // checked only if the conversion or the write fails.
  ConvertResult r = convert_text(deck_bytes, text, json ? json_options(options.strict) : options);
  return write_or_remove(deck, output, json, std::move(r), text, written, false, &deck_file,
                         written_file, old_file);
}

ConvertResult convert_file_to_json(const std::string& deck, const std::string& output,
                                   bool strict) {
  // nullptr means the written text is not handed back.
  return convert_file_to_output(deck, output, true, json_options(strict), nullptr);
}

}  // namespace qalt2morv::cli
