// qalt2morv diff A B: what changed between two revisions of a deck, or between a deck and a
// keyword file the archive holds, in the host's records and the deck lines behind them.
#include <filesystem>
#include <memory>
#include <sstream>

#include "cli_app.hpp"
#include "commands.hpp"
#include "diff_pairs.hpp"
#include "qalt2morv/diff_page.hpp"
#include "qalt2morv/report.hpp"

namespace qalt2morv::cli {
namespace {

namespace fs = std::filesystem;

// The JSON has no indent, so a diff is one line ending in a newline.
std::string json_text(const DiffSettings& st, const Diff& d) {
  // Paths may hold bytes that are not UTF-8: replace, not throw.
  return diff_json(st, d).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
         '\n';
}

// To standard output, or whole to --output through the library's writer.
int emit(const DiffSettings& st, const std::string& text, std::ostream& out, std::ostream& err) {
  // Both an empty output and "-" mean standard output. The flush makes a failed write show in
  // out's state before it is checked.
  if (st.output.empty() || st.output == "-") {
    out << text;
    out.flush();
    // kDiffSame here means only that the write worked; diff_files decides the final status.
    if (out) return kDiffSame;
    err << "qalt2morv: cannot write the diff to standard output\n";
    return kDiffTrouble;
  }
  // A non-empty cause is the writer's reason for failing, and nothing is treated as written then.
  const std::string cause = write_report_file(st.output, text);
  if (cause.empty()) return kDiffSame;
  err << "qalt2morv: " << st.output << ": " << cause << '\n';
  return kDiffTrouble;
}

int diff_files(const DiffSettings& st, std::ostream& out, std::ostream& err) {
  // Trouble from diff_pair ends the command before any output is produced.
  const PairDiff pair = diff_pair(st.a, st.b, st);
  if (!pair.trouble.empty()) {
    err << "qalt2morv: " << pair.trouble << '\n';
    return kDiffTrouble;
  }
  std::string text;
  // Any format other than json or html is printed as text.
  if (st.format == "json") {
    text = json_text(st, pair.diff);
  } else if (st.format == "html") {
    text = build_diff_page(pair.diff, st.a, st.b);
  } else {
    std::ostringstream printed;
    print_diff_text(printed, st, pair.diff);
    text = printed.str();
  }
  // A failed write takes precedence over differences: the status is trouble even if records
  // changed.
  if (emit(st, text, out, err) != kDiffSame) return kDiffTrouble;
  return pair.diff.changes.empty() ? kDiffSame : kDiffDiffers;
}

int run_diff(const DiffSettings& st, std::ostream& out, std::ostream& err) {
  // One error code serves both calls. A path that cannot be examined counts as not a folder, so it
  // is diffed as a file.
  std::error_code ec;
  const bool folder_a = fs::is_directory(st.a, ec);
  const bool folder_b = fs::is_directory(st.b, ec);
  // A file paired with a folder is refused before either side is read.
  if (folder_a != folder_b) {
    err << "qalt2morv: diff compares two files or two folders, not a file with a folder\n"
           "try 'qalt2morv --help'\n";
    return kDiffTrouble;
  }
  if (folder_a) {
    // Folder diffs go only to standard output as text; their file output is --report.
    if (st.format != "text" || !st.output.empty()) {
      err << "qalt2morv: two folders are compared as text (--report for a file)\n"
             "try 'qalt2morv --help'\n";
      return kDiffTrouble;
    }
    return run_folder_diff(st, out, err);
  }
  // Folder-only options given with two files are refused rather than ignored.
  if (st.recursive || !st.report.empty()) {
    err << "qalt2morv: -r and --report are for two folders\ntry 'qalt2morv --help'\n";
    return kDiffTrouble;
  }
  return diff_files(st, out, err);
}

}  // namespace

Command add_diff_command(CLI::App& app) {
  // The settings are shared by the parsed options and the run closure, so the closure sees the
  // parsed values after this function returns.
  auto st = std::make_shared<DiffSettings>();
  CLI::App* sub = app.add_subcommand(
      "diff",
      "Show what changed between two decks or keyword files (or two folders of them): records "
      "only one side writes and values that differ, with the deck lines behind them. Exit "
      "status 0: no record differs, 1: some do, 2: trouble.");
  sub->add_option("a", st->a, "Deck, keyword file, or folder A")->required();
  sub->add_option("b", st->b, "Deck, keyword file, or folder B")->required();
  sub->add_option("--as", st->as,
                  "Take both files as decks or as keyword files (default: the keyword reader "
                  "recognises a keyword file by its first record)")
      ->check(CLI::IsMember({"deck", "keywords"}));
  sub->add_option("--format", st->format,
                  "text, json, or html (a page: the two drawings side by side, changed nozzles "
                  "and belts marked)")
      ->check(CLI::IsMember({"text", "json", "html"}))
      ->capture_default_str();
  sub->add_option("--tolerance", st->tolerance,
                  "Numbers within this relative difference are the same (default 0: only the "
                  "same number)")
      ->check(CLI::Range(0.0, 1.0));
  sub->add_option("-o,--output", st->output,
                  "Write the diff to FILE; - or absent: standard output");
  sub->add_flag("-r,--recursive", st->recursive, "Folders: pair files in sub-folders too");
  sub->add_option("--report", st->report,
                  "Folders: one row per pair to FILE, CSV (.csv) or JSON Lines (.jsonl)");
  // The stream in and the terminal flag are unused, because both sides are read from their paths.
  return {sub, [st](std::istream&, std::ostream& out, std::ostream& err, bool) {
            return run_diff(*st, out, err);
          }};
}

}  // namespace qalt2morv::cli
