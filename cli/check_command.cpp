// qalt2morv check: converts each deck in memory, writes no keyword file, and reports the
// errors and notes of an archive with a summary of its most frequent problem lines.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "batch_inputs.hpp"
#include "cli_app.hpp"
#include "commands.hpp"
#include "json_records.hpp"
#include "qalt2morv/convert.hpp"
#include "shown_names.hpp"

namespace qalt2morv::cli {
namespace {

namespace fs = std::filesystem;

struct CheckSettings {
  std::vector<std::string> decks;
  std::string glob;
  bool recursive = false;
  bool strict = false;
  std::string format = "text";
  unsigned jobs = 0;
};

std::vector<ConvertResult> check_all(const std::vector<std::string>& decks, unsigned jobs) {
  std::vector<ConvertResult> results(decks.size());
  std::atomic<std::size_t> next{0};
  const auto worker = [&]() {
    std::string text;
    for (std::size_t i; (i = next.fetch_add(1)) < decks.size();)
      results[i] = convert_file_to_text(decks[i], text);
  };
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
  for (const ConversionNote& n : r.notes) {
    if (n.is_warning()) out << one_line(deck) << ": " << one_line(note_text(n)) << '\n';
  }
}

bool fails(const ConvertResult& r, bool strict) {
  return !r.ok() || (strict && r.warning_count() != 0);
}

void print_summary(std::ostream& out, const std::vector<ConvertResult>& results, bool strict) {
  std::size_t failed = 0, warned = 0;
  std::map<int, std::size_t> by_line;
  for (const ConvertResult& r : results) {
    if (fails(r, strict)) ++failed;
    if (r.warning_count() != 0) ++warned;
    for (const ConversionNote& n : r.notes) {
      if (n.is_warning()) ++by_line[n.line];
    }
  }
  out << "checked " << counted(results.size(), "deck") << ": " << (results.size() - failed)
      << " converted, " << failed << " failed, " << warned << " with warnings\n";
  std::vector<std::pair<int, std::size_t>> lines(by_line.begin(), by_line.end());
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  if (lines.size() > 5) lines.resize(5);
  for (const auto& [line, count] : lines)
    out << "  line " << line << ": " << counted(count, "warning") << "\n";
}

nlohmann::ordered_json deck_json(const std::string& deck, const ConvertResult& r) {
  return {{"deck", name_text(deck)},
          {"status", static_cast<int>(r.status)},
          {"message", message_text(r.message)},
          {"line", r.line},
          {"notes", notes_json(r.notes)}};
}

int run_check(const CheckSettings& st, std::ostream& out, std::ostream& err, bool err_is_terminal) {
  std::vector<DeckInput> inputs;
  if (!find_decks(st.decks, InputRules{st.glob, st.recursive}, inputs, err))
    return kExitConversionFailed;
  std::vector<std::string> decks;
  decks.reserve(inputs.size());
  for (DeckInput& input : inputs) decks.push_back(std::move(input.deck));
  if (err_is_terminal) err << "checking " << counted(decks.size(), "deck") << "\r" << std::flush;
  std::vector<ConvertResult> results = check_all(decks, st.jobs);
  if (err_is_terminal) err << std::string(40, ' ') << '\r' << std::flush;
  bool clean = true;
  for (std::size_t i = 0; i < decks.size(); ++i) {
    ConvertResult& r = results[i];
    // Strict: a deck with a warning fails as convert --strict fails it.
    if (st.strict && r.ok() && r.warning_count() != 0) {
      r.withheld = true;
      r.line = 0;
      for (const ConversionNote& n : r.notes) {
        if (n.is_warning() && r.line == 0) r.line = n.line;
      }
      r.message = "not converted, the deck has warnings";
    }
    if (st.format == "json") {
      out << deck_json(decks[i], r).dump() << '\n';
    } else {
      print_deck_text(out, decks[i], r);
    }
    if (fails(r, st.strict)) clean = false;
  }
  if (st.format != "json") print_summary(out, results, st.strict);
  return clean ? kExitOk : kExitConversionFailed;
}

}  // namespace

Command add_check_command(CLI::App& app) {
  auto st = std::make_shared<CheckSettings>();
  CLI::App* sub = app.add_subcommand(
      "check", "Convert decks in memory and report errors and notes; writes nothing.");
  sub->add_option("decks", st->decks, "Deck files or folders of decks")->required();
  sub->add_option("--glob", st->glob,
                  "Names a folder contributes (default: *.deck in any letter case)");
  sub->add_flag("-r,--recursive", st->recursive, "Descend into sub-folders");
  sub->add_flag("--strict", st->strict,
                "Fail (exit 1) also a deck with a warning (unrecognised, cut, capped, short or "
                "not a deck)");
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
