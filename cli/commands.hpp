// The subcommands beside convert (explain, check): each registers its options on the
// application and runs when it was the one given.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "qalt2morv/convert.hpp"

namespace qalt2morv::cli {

struct Command {
  CLI::App* app = nullptr;
  // in is where a deck named "-" is read from.
  std::function<int(std::istream& in, std::ostream& out, std::ostream& err, bool err_is_terminal)>
      run;
};

std::vector<Command> add_commands(CLI::App& app);

// "line 19 (exchanger_type_word)": a deck line with the field it fills, for messages.
std::string line_and_field(int line);

// The name of the field deck line `line` fills; empty for a line the conversion does not read.
std::string field_name_of(int line);

// convert --format json of one deck into the JSON file at output, under the keyword file's
// rules (the library's one writer): the deck's own path is refused, and after a failed
// conversion an old JSON file at output is removed.
ConvertResult convert_file_to_json(const std::string& deck, const std::string& output);

// The same for the keyword file (json false, under options) or the JSON file; written, when
// given, gets the bytes written.
ConvertResult convert_file_to_output(const std::string& deck, const std::string& output, bool json,
                                     const ConvertOptions& options, std::string* written);

// The records of deck_bytes' keyword file as a JSON document (one line); false with r's failure.
bool json_of_deck_text(std::string_view deck_bytes, std::string& doc, ConvertResult& r);

}  // namespace qalt2morv::cli
