// The qalt2morv command line: parsing, and one deck to standard output or a file; a batch
// of decks into a folder is in batch_run.cpp.
#include "cli_app.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <iterator>

#if defined(_WIN32)
#include <io.h>
#define QALT2MORV_ISATTY _isatty
#define QALT2MORV_STDERR_FD 2
#else
#include <unistd.h>
#define QALT2MORV_ISATTY isatty
#define QALT2MORV_STDERR_FD STDERR_FILENO
#endif

#include "batch_run.hpp"
#include "commands.hpp"
#include "json_records.hpp"
#include "qalt2morv/convert.hpp"
#include "qalt2morv/deck_stream.hpp"
#include "qalt2morv/output_file.hpp"
#include "shown_names.hpp"

namespace qalt2morv::cli {

namespace {

#ifndef QALT2MORV_VERSION
#define QALT2MORV_VERSION "0"
#endif

// A deck from standard input, bounded as a deck file is (the loader's 1 GiB); r says why not.
bool read_standard_input(std::istream& in, std::string& bytes, ConvertResult& r) {
  std::string cause = read_deck_stream(in, "-", bytes);
  if (cause.empty()) return true;
  r.status = Status::deck_unreadable;
  r.message = std::move(cause);
  return false;
}

// The deck's keyword text, or its records as JSON with --format json, in memory.
ConvertResult convert_in_memory(const Settings& st, const std::string& deck, std::istream& in,
                                std::string& text) {
  ConvertResult r;
  if (deck == "-") {
    std::string bytes;
    if (!read_standard_input(in, bytes, r)) return r;
    if (st.json) {
      json_of_deck_text(bytes, text, r, st.strict);
      return r;
    }
    return convert_text(bytes, text, options_for(st));
  }
  if (!deck_ready(deck, r)) return r;
  if (!st.json) return convert_file_to_text(deck, text, options_for(st));
  std::string keyword_text;
  ConvertOptions json = options_for(st);
  json.line_ending = LineEnding::lf;
  r = convert_file_to_text(deck, keyword_text, json);
  // A deck that --strict withholds is still described: status, message and notes.
  if (r.ok() || r.withheld) text = result_json(deck, r, keyword_text);
  return r;
}

int convert_one_to_stream(const Settings& st, std::istream& in, std::ostream& out,
                          std::ostream& err) {
  const std::string& deck = st.decks.front();
  std::string text;
  const ConvertResult r = convert_in_memory(st, deck, in, text);
  if (st.warnings) print_notes(err, deck, r);
  // Standard output gets the JSON of a withheld deck, which says why it is not converted.
  if (!r.ok() && !(st.json && r.withheld)) {
    err << "qalt2morv: " << describe_failure(deck, r) << '\n';
    return kExitConversionFailed;
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out) {
    err << "qalt2morv: cannot write the " << (st.json ? "JSON" : "keyword")
        << " file to standard output\n";
    return kExitConversionFailed;
  }
  if (!r.ok()) {
    err << "qalt2morv: " << describe_failure(deck, r) << '\n';
    return kExitConversionFailed;
  }
  return kExitOk;
}

int report_one_to_file(const Settings& st, const std::string& deck, const ConvertResult& r,
                       std::ostream& err) {
  if (st.warnings) print_notes(err, deck, r);
  if (r.ok()) return kExitOk;
  if (r.status == Status::output_failed) {
    err << "qalt2morv: " << one_line(st.output + ": " + r.message) << '\n';
  } else {
    err << "qalt2morv: " << describe_failure(deck, r) << '\n';
  }
  return kExitConversionFailed;
}

// One deck into the file named by -o. The deck is looked at first: a deck that is missing or
// cannot be read leaves the output path alone (a mistyped deck never costs a keyword file).
ConvertResult convert_one_to_file(const Settings& st, std::istream& in) {
  const std::string& deck = st.decks.front();
  ConvertResult r;
  if (deck != "-") {
    if (!deck_ready(deck, r)) return r;
    return st.json ? convert_file_to_json(deck, st.output, st.strict)
                   : convert_file(deck, st.output, options_for(st));
  }
  std::string bytes;
  if (!read_standard_input(in, bytes, r)) return r;
  if (!st.json) return convert_text_to_file(bytes, st.output, options_for(st));
  std::string doc;
  if (!json_of_deck_text(bytes, doc, r, st.strict)) {
    const std::string left = remove_output_file(st.output, "JSON file");
    if (!left.empty()) r.message += "; " + left;
    return r;
  }
  std::string cause = write_output_file(st.output, doc, "JSON file");
  if (!cause.empty()) {
    r.status = Status::output_failed;
    r.message = std::move(cause);
  }
  return r;
}

// The first argument when it is neither an option nor one of the commands: a message
// naming it, with the nearest command when one is close.
bool unknown_command(const CLI::App& app, const std::vector<std::string>& args, std::ostream& err) {
  if (args.empty() || args.front().empty() || args.front()[0] == '-') return false;
  std::string nearest;
  std::size_t best = 3;  // farther than two edits is no longer a slip
  for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
    if (sub->check_name(args.front())) return false;
    const std::size_t d = edit_distance(args.front(), sub->get_name());
    if (d < best) {
      best = d;
      nearest = sub->get_name();
    }
  }
  err << "qalt2morv: unknown command \"" << args.front() << "\"";
  if (!nearest.empty()) err << "; did you mean \"" << nearest << "\"?";
  err << "\ntry 'qalt2morv --help'\n";
  return true;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return run(args, std::cin, out, err);
}

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
  const bool err_is_terminal = (&err == &std::cerr) && QALT2MORV_ISATTY(QALT2MORV_STDERR_FD) != 0;
  CLI::App app{
      "Converts heat-exchanger design decks into keyword files for the host design program.",
      "qalt2morv"};
  app.set_version_flag("--version", std::string("qalt2morv ") + QALT2MORV_VERSION);
  app.require_subcommand(1);
  // Options begin with '-' on every platform: on Windows a path such as /decks/E-101.deck
  // is a deck, not a /-style option (subcommands inherit this).
  app.allow_windows_style_options(false);
  Settings st;
  CLI::App* convert = app.add_subcommand(
      "convert", "Convert one deck (to OUT or standard output) or many (into --out-dir).");
  convert->add_option("decks", st.decks, "Deck files, folders of decks, or - for standard input")
      ->required();
  auto* output = convert->add_option(
      "-o,--output", st.output, "Keyword file for a single deck; - or absent: standard output");
  auto* out_dir = convert->add_option(
      "--out-dir", st.out_dir, "Folder for the keyword files of a batch (named after each deck)");
  auto* ext =
      convert->add_option("--ext", st.ext, "Extension of the keyword files written into --out-dir")
          ->capture_default_str();
  convert->add_option("--glob", st.glob,
                      "Names a folder contributes (default: *.deck in any letter case)");
  convert->add_flag("-r,--recursive", st.recursive,
                    "Descend into sub-folders, mirroring them under --out-dir");
  convert->add_flag(
      "--update", st.update,
      "Convert only decks whose output is missing or not current (by the folder's manifest)");
  convert->add_option("--report", st.report,
                      "Write one row per deck to FILE: CSV (.csv) or JSON Lines (.jsonl)");
  convert
      ->add_option("-j,--jobs", st.jobs,
                   "Worker threads for a batch (default: the number of cores)")
      ->check(CLI::Range(1u, 1024u));
  convert->add_flag("--crlf", st.crlf,
                    "Write CRLF line ends (keyword files headed to a Windows host)");
  convert->add_flag("--warnings", st.warnings,
                    "Print what each deck held that was not used as written, with its deck line");
  convert->add_flag("--strict", st.strict,
                    "A deck with a warning fails (exit 1) and gets no keyword file");
  convert->add_flag("-q,--quiet", st.quiet, "No progress and no summary line");
  output->excludes(out_dir);
  std::string format = "keyword";
  convert
      ->add_option("--format", format, "keyword (the keyword file) or json (its records as JSON)")
      ->check(CLI::IsMember({"keyword", "json"}));
  const std::vector<Command> commands = add_commands(app);
  if (unknown_command(app, args, err)) return kExitUsage;

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kExitOk;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return kExitOk;
  } catch (const CLI::CallForVersion&) {
    out << "qalt2morv " << QALT2MORV_VERSION << '\n';
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    err << "qalt2morv: " << e.what();
    if (std::find(args.begin(), args.end(), "--outdir") != args.end())
      err << "; did you mean --out-dir?";
    err << "\ntry 'qalt2morv --help'\n";
    return kExitUsage;
  }

  for (const Command& c : commands) {
    if (c.app->parsed()) return c.run(in, out, err, err_is_terminal);
  }
  st.json = format == "json";
  // JSON files are named NAME.json unless --ext says otherwise.
  if (st.json && ext->count() == 0) st.ext = ".json";
  if (!st.out_dir.empty()) {
    if (std::find(st.decks.begin(), st.decks.end(), "-") != st.decks.end()) {
      err << "qalt2morv: standard input cannot be part of a batch\ntry 'qalt2morv --help'\n";
      return kExitUsage;
    }
    return convert_batch(st, err, err_is_terminal);
  }
  if (!st.glob.empty() || st.recursive || st.update || !st.report.empty()) {
    err << "qalt2morv: --glob, --recursive, --update and --report need --out-dir\ntry 'qalt2morv "
           "--help'\n";
    return kExitUsage;
  }
  if (st.decks.size() > 1) {
    err << "qalt2morv: several decks need --out-dir\ntry 'qalt2morv --help'\n";
    return kExitUsage;
  }
  if (st.output.empty() || st.output == "-") return convert_one_to_stream(st, in, out, err);
  return report_one_to_file(st, st.decks.front(), convert_one_to_file(st, in), err);
}

}  // namespace qalt2morv::cli
