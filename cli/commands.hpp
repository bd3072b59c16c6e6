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
#include "qalt2morv/output_file.hpp"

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

// "line 40 (tube_od): warning (cut): columns 12 on are not read ...: \"5\"": one note for
// people. A note on the deck as a whole names no line.
std::string note_text(const ConversionNote& n);

// Edit distance, for suggesting what a typing slip meant (a command, a record key).
std::size_t edit_distance(const std::string& a, const std::string& b);

// The name of the field deck line `line` fills; empty for a line the conversion does not read.
std::string field_name_of(int line);

// convert --format json of one deck into the JSON file at output, under the keyword file's
// rules (the library's one writer): the deck's own path is refused, and after a failed
// conversion (with strict: also a deck with a warning) an old JSON file at output is removed.
ConvertResult convert_file_to_json(const std::string& deck, const std::string& output, bool strict);

// The same for the keyword file (json false, under options) or the JSON file; written, when
// given, gets the bytes written.
ConvertResult convert_file_to_output(const std::string& deck, const std::string& output, bool json,
                                     const ConvertOptions& options, std::string* written);

// The same for a deck already read whole (deck_bytes, from the file deck_file): the batch reads
// each deck once, for the conversion and for its manifest, and learns the stamp of the output
// written (written_file) from the writer instead of another look at its path. old_file: as the
// batch found the output's folder (kept in memory or not).
ConvertResult convert_whole_deck_to_output(const std::string& deck, std::string_view deck_bytes,
                                           const FileStamp& deck_file, const std::string& output,
                                           bool json, const ConvertOptions& options,
                                           std::string* written, FileStamp* written_file,
                                           OldFileStep old_file);

// A conversion as one line of JSON: deck, status, message, line, notes and the records of
// keyword_text.
std::string result_json(const std::string& deck, const ConvertResult& r,
                        std::string_view keyword_text);

// The records of deck_bytes' keyword file as a JSON document (one line); false with r's
// failure. A deck that strict withholds still gets its document: status, message and notes,
// no records.
bool json_of_deck_text(std::string_view deck_bytes, std::string& doc, ConvertResult& r,
                       bool strict);

}  // namespace qalt2morv::cli
