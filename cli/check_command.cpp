// qalt2morv check: converts each deck in memory, writes no keyword file, and reports the
// errors and notes of an archive with a summary of its most frequent problem lines.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "commands.hpp"
#include "json_records.hpp"
#include "qalt2morv/convert.hpp"
#include "shown_names.hpp"

namespace qalt2morv::cli {
namespace {

namespace fs = std::filesystem;

// Filled in by the options of add_check_command; format is either "text" or "json", and jobs stays
// 0 unless -j is given, which means one worker per core.
struct CheckSettings {
  std::vector<std::string> decks;
  bool strict = false;
  std::string format = "text";
  unsigned jobs = 0;
};

// Files as given; a folder as the regular files in it, sorted.
std::vector<std::string> expand_decks(const std::vector<std::string>& args) {
  std::vector<std::string> decks;
  for (const std::string& a : args) {
    std::error_code ec;
    // A path that is not a folder, or whose status cannot be read, is passed on as given, so the
    // conversion reports it as missing or unreadable.
    if (!fs::is_directory(a, ec)) {
      decks.push_back(a);
      continue;
    }
    std::vector<std::string> in_folder;
    // Only the folder's own entries, not sub-folders; a listing error ends the loop, keeping the
    // files found before it, and sorting gives a fixed deck order.
    for (fs::directory_iterator it(a, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code fe;
      if (it->is_regular_file(fe)) in_folder.push_back(it->path().string());
    }
    std::sort(in_folder.begin(), in_folder.end());
    decks.insert(decks.end(), in_folder.begin(), in_folder.end());
  }
  return decks;
}

// Each worker claims the next index from the shared counter, so each deck is converted by exactly
// one thread and results[i] needs no lock; the calling thread works as one of the workers.
std::vector<ConvertResult> check_all(const std::vector<std::string>& decks, unsigned jobs) {
  std::vector<ConvertResult> results(decks.size());
  std::atomic<std::size_t> next{0};
  const auto worker = [&]() {
    std::string text;
    for (std::size_t i; (i = next.fetch_add(1)) < decks.size();)
      results[i] = convert_file_to_text(decks[i], text);
  };
  // With no -j and hardware_concurrency reporting 0, one worker; then capped by the deck count,
  // e.g. 8 cores and 3 decks give 3 workers: 2 threads plus the caller.
  unsigned workers = jobs != 0 ? jobs : std::max(1u, std::thread::hardware_concurrency());
  workers =
      static_cast<unsigned>(std::min<std::size_t>(workers, std::max<std::size_t>(decks.size(), 1)));
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < workers; ++t) threads.emplace_back(worker);
  worker();
  for (auto& t : threads) t.join();
  return results;
}

void print_deck_text(std::ostream& out, const std::string& deck, const ConvertResult& r) {
  if (!r.ok())
    out << one_line((r.status == Status::deck_unreadable ? "" : deck + ": ") + r.message) << '\n';
  // Every note is printed, not only warnings.
  for (const ConversionNote& n : r.notes) {
    out << one_line(deck) << ": " << line_and_field(n.line) << ": note: \"" << one_line(n.found)
        << "\" not recognised";
    if (!n.expected.empty()) out << " (expected " << n.expected << ")";
    out << '\n';
  }
}

// Decks that did not fail count as converted. Notes are counted per deck line across all decks,
// and the five lines with the most are listed; the stable sort keeps tied lines in ascending
// order, e.g. counts {3:4, 7:9, 12:4} list 7, 3, 12.
void print_summary(std::ostream& out, const std::vector<ConvertResult>& results) {
  std::size_t failed = 0, noted = 0;
  std::map<int, std::size_t> by_line;
  for (const ConvertResult& r : results) {
    if (!r.ok()) ++failed;
    if (!r.notes.empty()) ++noted;
    for (const ConversionNote& n : r.notes) ++by_line[n.line];
  }
  out << "checked " << results.size() << " decks: " << (results.size() - failed) << " converted, "
      << failed << " failed, " << noted << " with notes\n";
  std::vector<std::pair<int, std::size_t>> lines(by_line.begin(), by_line.end());
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  if (lines.size() > 5) lines.resize(5);
  for (const auto& [line, count] : lines) out << "  line " << line << ": " << count << " notes\n";
}

nlohmann::ordered_json deck_json(const std::string& deck, const ConvertResult& r) {
  nlohmann::ordered_json notes = nlohmann::ordered_json::array();
  for (const ConversionNote& n : r.notes) {
    notes.push_back({{"line", n.line},
                     {"found", cp1252_to_utf8(n.found)},
                     {"expected", cp1252_to_utf8(n.expected)},
                     {"field", field_name_of(n.line)}});
  }
  return {{"deck", name_text(deck)},
          {"status", static_cast<int>(r.status)},
          {"message", message_text(r.message)},
          {"line", r.line},
          {"notes", std::move(notes)}};
}

int run_check(const CheckSettings& st, std::ostream& out, std::ostream& err, bool err_is_terminal) {
  const std::vector<std::string> decks = expand_decks(st.decks);
  // A progress line on a terminal only; the carriage return lets the 40 spaces below wipe it
  // before results print.
  if (err_is_terminal) err << "checking " << decks.size() << " decks\r" << std::flush;
  const std::vector<ConvertResult> results = check_all(decks, st.jobs);
  if (err_is_terminal) err << std::string(40, ' ') << '\r' << std::flush;
  bool clean = true;
  for (std::size_t i = 0; i < decks.size(); ++i) {
    if (st.format == "json") {
      out << deck_json(decks[i], results[i]).dump() << '\n';
    } else {
      print_deck_text(out, decks[i], results[i]);
    }
    // The exit status is 1 when any deck failed, or, with --strict, when any deck has a note.
    if (!results[i].ok() || (st.strict && !results[i].notes.empty())) clean = false;
  }
  // JSON output holds only the per-deck objects, with no summary.
  if (st.format != "json") print_summary(out, results);
  return clean ? 0 : 1;
}

}  // namespace

Command add_check_command(CLI::App& app) {
  // Shared so the settings outlive this function and are still filled when the run callback is
  // called after parsing.
  auto st = std::make_shared<CheckSettings>();
  CLI::App* sub = app.add_subcommand(
      "check", "Convert decks in memory and report errors and notes; writes nothing.");
  sub->add_option("decks", st->decks, "Deck files or folders of decks")->required();
  sub->add_flag("--strict", st->strict, "Fail (exit 1) also when a deck has a note");
  sub->add_option("--format", st->format, "text or json (JSON Lines, one object per deck)")
      ->check(CLI::IsMember({"text", "json"}))
      ->capture_default_str();
  sub->add_option("-j,--jobs", st->jobs, "Worker threads (default: the number of cores)")
      ->check(CLI::Range(1u, 1024u));
  return {sub, [st](std::istream&, std::ostream& out, std::ostream& err, bool terminal) {
            return run_check(*st, out, err, terminal);
          }};
}

}  // namespace qalt2morv::cli
