// qalt2morv diff DIR_A DIR_B: files paired by relative path and name without extension (a deck
// "E-101.deck" with a keyword file "E-101.kw"), one line per pair, a summary, and --report.
#include <filesystem>
#include <iomanip>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "batch_inputs.hpp"
#include "batch_report.hpp"
#include "cli_app.hpp"
#include "diff_pairs.hpp"
#include "qalt2morv/convert.hpp"
#include "qalt2morv/report.hpp"

namespace qalt2morv::cli {
namespace {

namespace fs = std::filesystem;

// The name a file is paired by: "sub/E-101" for sub/E-101.deck.
std::string pair_name(const fs::path& relative) {
  // With no argument, only the last extension is dropped: "sub/E-101.deck" and "sub/E-101.kw" pair
  // together, while "a.b.deck" pairs as "a.b". generic_string uses '/' so names with sub-folders
  // match.
  fs::path name = relative;
  name.replace_extension();
  return name.generic_string();
}

struct Listing {
  // A name with more than one path is ambiguous and becomes trouble in compare_pair. The map keeps
  // names sorted.
  std::map<std::string, std::vector<std::string>> files;  // pair name -> paths
  std::string error;
};

// Hidden files are left out, a half-written keyword file's temporary name among them.
Listing list_folder(const std::string& folder, bool recursive) {
  Listing listing;
  const fs::path root(folder);
  std::error_code ec;
  // Only regular files are listed. An entry whose type cannot be read is skipped, and its own
  // error code keeps the listing going.
  const auto add = [&](const fs::directory_entry& entry) {
    std::error_code fe;
    if (!entry.is_regular_file(fe)) return;
    // Relative to the root, the pair name includes any sub-folders.
    const fs::path relative = entry.path().lexically_relative(root);
    listing.files[pair_name(relative)].push_back(entry.path().string());
  };
  if (recursive) {
    // The loop stops at the first error, and ec then becomes the listing's error.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
      // A name starting with '.' is hidden. For a hidden folder, descending into it is also turned
      // off.
      if (file_name_of(it->path()).rfind('.', 0) == 0) {
        if (it->is_directory(ec)) it.disable_recursion_pending();
        // An error from is_directory on a hidden entry is cleared so it does not end the loop.
        ec.clear();
        continue;
      }
      add(*it);
    }
  } else {
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
      if (file_name_of(it->path()).rfind('.', 0) != 0) add(*it);
    }
  }
  if (ec) listing.error = folder + ": cannot list the folder: " + ec.message();
  return listing;
}

enum class PairState { same, differs, only_in_a, only_in_b, trouble };

// "trouble" is returned after the switch, so any value outside the cases also reads as trouble.
const char* state_word(PairState s) {
  switch (s) {
    case PairState::same:
      return "same";
    case PairState::differs:
      return "differs";
    case PairState::only_in_a:
      return "only in A";
    case PairState::only_in_b:
      return "only in B";
    case PairState::trouble:
      break;
  }
  return "trouble";
}

struct PairRow {
  std::string name;
  std::string a, b;  // the paths; empty on the side that lacks the file
  PairState state = PairState::same;
  std::size_t records = 0;  // records that differ
  std::string message;      // the trouble, or the changed records' keys
};

// Returns the first path, or empty when this side lacks the name. Ambiguity is recorded only if no
// trouble is recorded yet, so A's ambiguity is kept over B's.
std::string path_or_ambiguity(const std::vector<std::string>* files, char side,
                              std::string& trouble) {
  if (files == nullptr) return {};
  if (files->size() > 1 && trouble.empty())
    trouble = std::string(1, side) + ": " + files->front() + " and " + (*files)[1] +
              " have the same name without extension";
  return files->front();
}

PairRow compare_pair(const std::string& name, const std::vector<std::string>* a,
                     const std::vector<std::string>* b, const DiffSettings& st) {
  PairRow row{name, {}, {}, PairState::same, 0, {}};
  row.a = path_or_ambiguity(a, 'A', row.message);
  row.b = path_or_ambiguity(b, 'B', row.message);
  // When either side is ambiguous, the pair is trouble and the files are not compared.
  if (!row.message.empty()) {
    row.state = PairState::trouble;
  } else if (a == nullptr) {
    row.state = PairState::only_in_b;
  } else if (b == nullptr) {
    row.state = PairState::only_in_a;
  } else {
    // When only one side has the name, no file is read.
    const PairDiff pair = diff_pair(row.a, row.b, st);
    row.message = pair.trouble;
    row.records = pair.diff.records_differing();
    row.state = !pair.trouble.empty() ? PairState::trouble
                : row.records > 0     ? PairState::differs
                                      : PairState::same;
    // Skips only adjacent repeats of a key: keys A A B give "A B". Keys are added after any
    // trouble text diff_pair gave.
    std::string last;
    for (const RecordChange& c : pair.diff.changes) {
      if (c.key == last) continue;
      row.message += (row.message.empty() ? "" : " ") + c.key;
      last = c.key;
    }
  }
  return row;
}

nlohmann::ordered_json text_or_null(const std::string& text) {
  // An empty path becomes JSON null, so a missing side shows as null rather than "".
  return text.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(text);
}

nlohmann::ordered_json report_row(const PairRow& r) {
  return {{"pair", r.name},         {"a", text_or_null(r.a)},
          {"b", text_or_null(r.b)}, {"status", state_word(r.state)},
          {"records", r.records},   {"message", r.message}};
}

void print_row(std::ostream& out, const PairRow& r) {
  // The state is left-aligned in 9 columns, which is exactly the length of "only in A", so the
  // names line up.
  out << std::left << std::setw(9) << state_word(r.state) << "  " << r.name;
  if (r.state == PairState::differs)
    out << ": " << r.records << (r.records == 1 ? " record" : " records") << " (" << r.message
        << ")";
  if (r.state == PairState::trouble) out << ": " << r.message;
  out << '\n';
}

}  // namespace

int run_folder_diff(const DiffSettings& st, std::ostream& out, std::ostream& err) {
  // A report path with no known format is a usage error, found before either folder is listed.
  const ReportFormat format = report_format(st.report);
  if (!st.report.empty() && format == ReportFormat::none) {
    err << "qalt2morv: --report needs a .csv or .jsonl file\ntry 'qalt2morv --help'\n";
    return kExitUsage;
  }
  const Listing a = list_folder(st.a, st.recursive);
  const Listing b = list_folder(st.b, st.recursive);
  // A's listing error is checked first. Either error stops the command with trouble before any row
  // is printed.
  for (const std::string* error : {&a.error, &b.error}) {
    if (error->empty()) continue;
    err << "qalt2morv: " << *error << '\n';
    return kDiffTrouble;
  }
  std::map<std::string, int> names;
  // names is the sorted union of both sides' pair names; operator[] inserts the key, and the int
  // is never read.
  for (const auto& [name, files] : a.files) names[name];
  for (const auto& [name, files] : b.files) names[name];
  std::vector<PairRow> rows;
  std::map<PairState, std::size_t> counts;
  for (const auto& [name, unused] : names) {
    const auto in_a = a.files.find(name);
    const auto in_b = b.files.find(name);
    rows.push_back(compare_pair(name, in_a == a.files.end() ? nullptr : &in_a->second,
                                in_b == b.files.end() ? nullptr : &in_b->second, st));
    // Each row is printed as soon as it is compared. Trouble is also written to err.
    print_row(out, rows.back());
    if (rows.back().state == PairState::trouble)
      err << "qalt2morv: " << rows.back().message << '\n';
    // A state seen for the first time starts at 0 in the map.
    ++counts[rows.back().state];
  }
  out << rows.size() << " pairs: " << counts[PairState::same] << " same, "
      << counts[PairState::differs] << " differ, " << counts[PairState::only_in_a] << " only in A, "
      << counts[PairState::only_in_b] << " only in B, " << counts[PairState::trouble]
      << " trouble\n";
  // Any trouble gives kDiffTrouble. Otherwise the result is kDiffSame only when every pair is
  // same; pairs found on one side count as differing. For example, 3 pairs with 1 only in B give
  // kDiffDiffers, and two empty folders give kDiffSame.
  int status = counts[PairState::trouble] > 0           ? kDiffTrouble
               : rows.size() == counts[PairState::same] ? kDiffSame
                                                        : kDiffDiffers;
  // The report is written after the summary. A write failure turns the status into trouble, but
  // the lines already printed stay.
  if (format != ReportFormat::none) {
    std::vector<nlohmann::ordered_json> report;
    for (const PairRow& r : rows) report.push_back(report_row(r));
    const std::string cause = write_report_file(
        st.report,
        report_table(format, {"pair", "a", "b", "status", "records", "message"}, report));
    if (!cause.empty()) {
      err << "qalt2morv: " << st.report << ": " << cause << '\n';
      status = kDiffTrouble;
    }
  }
  return status;
}

}  // namespace qalt2morv::cli
