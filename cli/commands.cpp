// The subcommands beside convert, and convert's JSON output.
#include "commands.hpp"

#include <string>
#include <utility>

#include "json_records.hpp"
#include "qalt2morv/convert.hpp"
#include "qalt2morv/deck_layout.hpp"
#include "qalt2morv/output_file.hpp"

namespace qalt2morv::cli {

Command add_explain_command(CLI::App& app);
Command add_check_command(CLI::App& app);
Command add_lines_command(CLI::App& app);
Command add_records_command(CLI::App& app);
Command add_report_command(CLI::App& app);
Command add_diff_command(CLI::App& app);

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

std::string field_name_of(int line) {
  const DeckLineField* f = deck_line_field(line);
  return f != nullptr ? std::string(f->name) : std::string();
}

namespace {

constexpr std::string_view kJsonFile = "JSON file";

ConvertOptions lf_options() {
  ConvertOptions options;
  options.line_ending = LineEnding::lf;
  return options;
}

}  // namespace

bool json_of_deck_text(std::string_view deck_bytes, std::string& doc, ConvertResult& r) {
  std::string text;
  r = convert_text(deck_bytes, text, lf_options());
  if (!r.ok()) return false;
  doc = records_json(text).dump() + '\n';
  return true;
}

ConvertResult convert_file_to_output(const std::string& deck, const std::string& output, bool json,
                                     const ConvertOptions& options, std::string* written) {
  const std::string_view what = json ? kJsonFile : std::string_view("keyword file");
  ConvertResult r;
  if (output_names_deck(output, deck)) {
    r.status = Status::output_failed;
    r.message = "the " + std::string(what) + " path names the deck itself";
    return r;
  }
  std::string text;
  r = convert_file_to_text(deck, text, json ? lf_options() : options);
  if (!r.ok()) {
    remove_output_file(output, what, deck);
    return r;
  }
  if (json) text = records_json(text).dump() + '\n';
  std::string cause = write_output_file(output, text, what, deck);
  if (!cause.empty()) {
    r.status = Status::output_failed;
    r.message = std::move(cause);
  } else if (written != nullptr) {
    *written = std::move(text);
  }
  return r;
}

ConvertResult convert_file_to_json(const std::string& deck, const std::string& output) {
  return convert_file_to_output(deck, output, true, lf_options(), nullptr);
}

}  // namespace qalt2morv::cli
