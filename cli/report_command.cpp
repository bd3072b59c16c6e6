// qalt2morv report: a page per deck (the exchanger drawn with its nozzles, the records beside
// their deck lines), to standard output or a file, or for a batch into a folder with an index.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "batch_inputs.hpp"
#include "cli_app.hpp"
#include "commands.hpp"
#include "page_summary_fields.hpp"
#include "qalt2morv/deck_stream.hpp"
#include "qalt2morv/report.hpp"
#include "qalt2morv/worker_pool.hpp"
#include "shown_names.hpp"
#include "signals.hpp"
#include "stale_temporaries.hpp"
#include "update_manifest.hpp"

#ifndef QALT2MORV_VERSION
#define QALT2MORV_VERSION "0"
#endif

namespace qalt2morv::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIndexName = "index.html";
// What changes a page's bytes besides its deck and the converter's version: nothing the
// command line chooses.
constexpr const char* kPageOptions = "page";

struct ReportSettings {
  std::vector<std::string> decks;
  std::string output;
  std::string out_dir;
  std::string glob;
  bool recursive = false;
  bool update = false;
  unsigned jobs = 0;
  bool quiet = false;
};

struct PageJob {
  std::string deck;
  fs::path page;          // where the page goes
  std::string link;       // the page relative to the index
  std::string collision;  // why the page cannot be written, when another takes its name
  ReportSummary summary;  // the page's summary, once it is made (the page itself is written)
  std::string cause;      // why it has no page, when it has none
  ManifestEntry entry;    // what a page made now was made from
  bool done = false;
  bool up_to_date = false;  // --update: the page is what its deck would make now
};

// Writes text to path whole (the library's rule for every file it writes).
bool write_whole(const fs::path& path, const std::string& text, std::string& cause) {
  cause = write_report_file(path.string(), text);
  return cause.empty();
}

std::string failure_line(const std::string& deck, const ConvertResult& r) {
  return "qalt2morv: " +
         one_line((r.status == Status::deck_unreadable ? "" : deck + ": ") + r.message);
}

int report_one(const ReportSettings& st, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::string& deck = st.decks.front();
  ReportPage page;
  if (deck == "-") {
    std::string bytes;
    const std::string cause = read_deck_stream(in, "-", bytes);
    if (!cause.empty()) {
      err << "qalt2morv: " << one_line(cause) << '\n';
      return kExitConversionFailed;
    }
    page = build_report_page(bytes, "standard input");
  } else {
    page = build_report_page_from_file(deck);
  }
  const ConvertResult& r = page.summary.result;
  if (!r.ok()) err << failure_line(deck, r) << '\n';
  // Nothing to show for a deck that cannot be read: no page.
  if (r.status == Status::deck_unreadable) return kExitConversionFailed;
  if (st.output.empty() || st.output == "-") {
    out << page.html;
    out.flush();
    if (!out) {
      err << "qalt2morv: cannot write the page to standard output\n";
      return kExitConversionFailed;
    }
  } else {
    std::string cause;
    if (!write_whole(st.output, page.html, cause)) {
      err << "qalt2morv: " << one_line(st.output + ": " + cause) << '\n';
      return kExitConversionFailed;
    }
  }
  return r.ok() ? kExitOk : kExitConversionFailed;
}

// The pages' paths, named after the decks (E-101.deck -> E-101.html); a deck whose page name
// another deck (or the index) has taken gets no page.
std::vector<PageJob> plan_pages(const std::vector<DeckInput>& inputs, const fs::path& out_dir) {
  std::vector<PageJob> jobs(inputs.size());
  std::map<fs::path, std::size_t> taken{{out_dir / kIndexName, inputs.size()}};
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    fs::path name = fs::path(inputs[i].deck).filename();
    name.replace_extension(".html");
    fs::path relative = inputs[i].sub_folder.empty() ? name : fs::path(inputs[i].sub_folder) / name;
    jobs[i].deck = inputs[i].deck;
    jobs[i].page = out_dir / relative;
    jobs[i].link = relative.generic_string();
    if (!taken.emplace(jobs[i].page, i).second)
      jobs[i].collision = jobs[i].page.string() + ": another deck of this batch, or the index, " +
                          "takes this page's name";
  }
  return jobs;
}

// Builds each page on a worker thread and writes it at once, keeping only its summary, so
// memory stays bounded whatever the number of decks. A Ctrl-C or SIGTERM stops the taking of
// new decks; the ones in flight finish. The count of pages done goes to err while they run
// when err is a terminal (and not --quiet).
void build_pages(std::vector<PageJob>& jobs, unsigned requested, std::ostream* progress,
                 const StopSignals& signals) {
  const auto build_page = [&](std::size_t i, std::size_t) {
    PageJob& job = jobs[i];
    if (job.up_to_date) return;
    ReportPage page = build_report_page_from_file(job.deck);
    job.summary = std::move(page.summary);
    if (job.collision.empty()) {
      std::error_code ec;
      fs::create_directories(job.page.parent_path(), ec);
      std::string cause;
      if (!write_whole(job.page, page.html, cause)) {
        job.cause = job.page.string() + ": " + cause;
      } else if (job.summary.result.ok() && entry_for(job.deck, job.page.string(), page.html,
                                                      kPageOptions, QALT2MORV_VERSION, job.entry)) {
        job.entry.shown = summary_fields(job.summary);
      }
    } else {
      job.cause = job.collision;
    }
    job.done = true;
  };
  WorkerPool pool(jobs.size(), WorkerPool::threads_for(requested), build_page,
                  [&] { return signals.received() != 0; });
  if (progress != nullptr) {
    while (pool.done() < jobs.size() && signals.received() == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      *progress << "\r" << pool.done() << "/" << jobs.size() << " pages" << std::flush;
    }
    *progress << "\r" << std::string(40, ' ') << "\r";
  }
  pool.wait();
}

// --update: a page is not made again when the page manifest says it is what its deck makes
// now (same deck bytes, same converter, the page as written); its row in the index comes from
// the manifest. A page the manifest does not know is made again. Returns how many are current.
std::size_t mark_current_pages(std::vector<PageJob>& jobs, const Manifest& manifest) {
  std::size_t current = 0;
  for (PageJob& job : jobs) {
    if (!job.collision.empty() ||
        !up_to_date_by_manifest(manifest, job.link, job.deck, job.page.string(), kPageOptions,
                                QALT2MORV_VERSION) ||
        !summary_from_fields(manifest.at(job.link).shown, job.summary))
      continue;
    job.up_to_date = job.done = true;
    ++current;
  }
  return current;
}

// The manifest keeps what each page made now came from; a deck that failed, or whose page
// could not be written, is made again by the next --update.
void record_pages(const std::vector<PageJob>& jobs, Manifest& manifest) {
  for (const PageJob& job : jobs) {
    if (!job.done || job.up_to_date || !job.collision.empty()) continue;
    if (job.cause.empty() && job.summary.result.ok() && job.entry.output_hash.size() == 16) {
      manifest[job.link] = job.entry;
    } else {
      manifest.erase(job.link);
    }
  }
}

int report_batch(const ReportSettings& st, std::ostream& err, bool err_is_terminal) {
  const StopSignals signals;
  std::vector<DeckInput> inputs;
  if (!find_decks(st.decks, InputRules{st.glob, st.recursive}, inputs, err))
    return kExitConversionFailed;
  const fs::path out_dir(st.out_dir);
  std::error_code ec;
  fs::create_directories(out_dir, ec);
  if (!fs::is_directory(out_dir, ec)) {
    err << "qalt2morv: " << one_line(st.out_dir) << ": cannot create the output folder\n";
    return kExitConversionFailed;
  }
  std::vector<PageJob> jobs = plan_pages(inputs, out_dir);
  // Temporaries a killed run left in the folders the pages go to, as for keyword files.
  std::set<fs::path> folders{out_dir};
  for (const PageJob& job : jobs) folders.insert(job.page.parent_path());
  remove_stale_temporaries(folders);
  Manifest manifest = read_manifest(st.out_dir, kPageManifestName);
  const std::size_t skipped = st.update ? mark_current_pages(jobs, manifest) : 0;
  build_pages(jobs, st.jobs, err_is_terminal && !st.quiet ? &err : nullptr, signals);
  const int stop_signal = signals.received();
  record_pages(jobs, manifest);
  const std::string manifest_cause = write_manifest(st.out_dir, manifest, kPageManifestName);
  if (!manifest_cause.empty())
    err << "qalt2morv: " << one_line(st.out_dir + ": " + manifest_cause) << '\n';

  std::size_t failed = 0, pending = 0;
  std::vector<ReportIndexEntry> index;
  for (PageJob& job : jobs) {
    if (!job.done) {  // interrupted before this deck: not in the index
      ++pending;
      continue;
    }
    const ConvertResult& r = job.summary.result;
    if (!r.ok()) err << failure_line(job.deck, r) << '\n';
    if (!job.cause.empty()) err << "qalt2morv: " << one_line(job.cause) << '\n';
    if (!r.ok() || !job.cause.empty()) ++failed;
    if (job.cause.empty()) {
      index.push_back({std::move(job.summary), job.link});
    } else {
      // Listed all the same, failed, with the reason it has no page.
      ReportSummary unwritten = std::move(job.summary);
      unwritten.result.status = Status::output_failed;
      unwritten.result.message = job.cause;
      index.push_back({std::move(unwritten), ""});
    }
  }
  std::string cause;
  if (!write_whole(out_dir / kIndexName, build_report_index(index), cause)) {
    err << "qalt2morv: " << one_line((out_dir / kIndexName).string() + ": " + cause) << '\n';
    return stop_signal != 0 ? StopSignals::exit_status(stop_signal) : kExitConversionFailed;
  }
  if (!st.quiet || failed > 0 || stop_signal != 0) {
    err << "qalt2morv: pages " << jobs.size() - failed - pending - skipped << " converted, "
        << failed << " failed";
    if (st.update) err << ", skipped " << skipped << " up to date";
    if (stop_signal != 0) err << ", not converted " << pending << " (interrupted)";
    err << "; " << one_line((out_dir / kIndexName).string()) << '\n';
  }
  if (stop_signal != 0) return StopSignals::exit_status(stop_signal);
  return failed == 0 ? kExitOk : kExitConversionFailed;
}

int run_report(const ReportSettings& st, std::istream& in, std::ostream& out, std::ostream& err,
               bool err_is_terminal) {
  if (st.out_dir.empty()) {
    if (st.decks.size() != 1 || !st.glob.empty() || st.recursive || st.update) {
      err << "qalt2morv: several decks, a folder, --glob, --recursive and --update need "
             "--out-dir\n"
             "try 'qalt2morv --help'\n";
      return kExitUsage;
    }
    return report_one(st, in, out, err);
  }
  if (std::find(st.decks.begin(), st.decks.end(), "-") != st.decks.end()) {
    err << "qalt2morv: standard input cannot be part of a batch\ntry 'qalt2morv --help'\n";
    return kExitUsage;
  }
  return report_batch(st, err, err_is_terminal);
}

}  // namespace

Command add_report_command(CLI::App& app) {
  auto st = std::make_shared<ReportSettings>();
  CLI::App* sub = app.add_subcommand(
      "report",
      "Write a page per deck: the exchanger drawn with its nozzles, the records beside their deck "
      "lines.");
  sub->add_option("decks", st->decks, "Deck files, folders of decks (with --out-dir), or -")
      ->required();
  auto* output = sub->add_option("-o,--output", st->output,
                                 "The page of a single deck; - or absent: "
                                 "standard output");
  auto* out_dir = sub->add_option("--out-dir", st->out_dir,
                                  "Folder for one page per deck (NAME.html) and index.html");
  sub->add_option("--glob", st->glob, "Names a folder contributes (default: *.deck)");
  sub->add_flag("-r,--recursive", st->recursive, "Descend into sub-folders");
  sub->add_flag("--update", st->update,
                "Make only the pages whose deck changed since they were made "
                "(by content; needs --out-dir)");
  sub->add_option("-j,--jobs", st->jobs, "Worker threads (default: the number of cores)")
      ->check(CLI::Range(1u, 1024u));
  sub->add_flag("-q,--quiet", st->quiet, "No progress and no summary line");
  output->excludes(out_dir);
  return {sub, [st](std::istream& in, std::ostream& out, std::ostream& err, bool err_is_terminal) {
            return run_report(*st, in, out, err, err_is_terminal);
          }};
}

}  // namespace qalt2morv::cli
