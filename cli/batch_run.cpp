// The batch: find the decks, check everything before creating anything, convert on worker
// threads until done or told to stop, then summarise and write the report.
#include "batch_run.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>

#include "batch_inputs.hpp"
#include "batch_progress.hpp"
#include "batch_report.hpp"
#include "cli_app.hpp"
#include "commands.hpp"
#include "json_records.hpp"
#include "qalt2morv/worker_pool.hpp"
#include "shown_names.hpp"
#include "signals.hpp"
#include "stale_temporaries.hpp"
#include "update_manifest.hpp"
#include "whole_deck.hpp"

#ifndef QALT2MORV_VERSION
#define QALT2MORV_VERSION "0"
#endif

namespace qalt2morv::cli {

namespace fs = std::filesystem;

namespace {

enum class Outcome { pending, converted, failed, up_to_date };

struct Job {
  std::string deck;
  std::string output;
  const fs::path* folder = nullptr;  // the output folder (an element of the batch's folder set)
  ManifestEntry entry;               // what a converted output was made from
  bool collides = false;             // another deck of the batch writes the same keyword file
  // How the old keyword file makes way: replaced by the rename in a folder kept in memory.
  OldFileStep old_file = OldFileStep::removed_first;
  Outcome outcome = Outcome::pending;
  ConvertResult result;      // its notes only where they are printed or reported
  std::size_t warnings = 0;  // as many where the notes are kept, else more than 0 if it warned
};

// Where an output's path under --out-dir begins: every output path was made as the output
// folder's, with a separator, followed by that path.
std::size_t manifest_key_start(const Settings& st) {
  return (fs::path(st.out_dir) / "").string().size();
}

// The output's name in the manifest: its path under the output folder, with '/' between
// folders, cut off the output's path at key_start (manifest_key_start, worked out once).
std::string manifest_key(const Job& job, std::size_t key_start) {
  std::string key = job.output.substr(key_start);
#if defined(_WIN32)
  std::replace(key.begin(), key.end(), '\\', '/');
#endif
  return key;
}

// Without a manifest entry (a killed run wrote the file): the output is at least as new as its
// deck.
bool newer_than_deck(const std::string& deck, const std::string& output) {
  std::error_code a, b;
  const auto out_time = fs::last_write_time(output, a);
  const auto deck_time = fs::last_write_time(deck, b);
  return !a && !b && fs::is_regular_file(output, a) && out_time >= deck_time;
}

// What changes the bytes of an output besides the deck.
std::string output_options(const Settings& st) {
  return st.json ? "json" : (st.crlf ? "keyword crlf" : "keyword lf");
}

// Creates the output folders; each one that cannot be made gets its cause in failed.
void create_folders(const std::set<fs::path>& folders,
                    std::map<const fs::path*, std::string>& failed) {
  for (const auto& folder : folders) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) continue;
    // A folder under one that failed fails alike (its cause is the same).
    if (fs::exists(fs::symlink_status(folder, ec))) {
      ec = std::make_error_code(std::errc::file_exists);
    } else {
      fs::create_directories(folder, ec);
    }
    if (ec || !fs::is_directory(folder, ec)) {
      failed[&folder] = folder.string() + ": cannot create the output folder: " +
                        (ec ? ec.message() : std::string("not a folder"));
    }
  }
}

// Where each deck's keyword file goes, and the folders they go into; the deck paths move
// from inputs into jobs. Two decks that would write the same keyword file: the later one
// fails instead of overwriting the earlier one's result.
void plan_outputs(const Settings& st, std::vector<DeckInput>& inputs, std::vector<Job>& jobs,
                  std::set<fs::path>& folders) {
  std::unordered_map<std::string_view, std::size_t> claimed;  // output -> first deck taking it
  claimed.reserve(inputs.size());
  const std::string* sub_folder = nullptr;
  std::string folder;  // the output folder of sub_folder, ending in a separator
  const fs::path* current = nullptr;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    // Decks come folder by folder: the output folder is worked out once per folder.
    if (sub_folder == nullptr || *sub_folder != inputs[i].sub_folder) {
      sub_folder = &inputs[i].sub_folder;
      fs::path path = fs::path(st.out_dir);
      if (!sub_folder->empty()) path /= fs::path(*sub_folder);
      current = &*folders.insert(path).first;
      folder = (path / "").string();
    }
    // Before the deck moves.
    const std::string name = with_extension(file_name_of(std::string_view(inputs[i].deck)), st.ext);
    jobs[i].deck = std::move(inputs[i].deck);
    jobs[i].folder = current;
    jobs[i].output = folder + name;
  }
  // The jobs are all in place: their output texts stay where they are from here on.
  for (std::size_t i = 0; i < jobs.size(); ++i)
    jobs[i].collides = !claimed.emplace(jobs[i].output, i).second;
}

const char* status_word(Outcome o) {
  switch (o) {
    case Outcome::converted:
      return "converted";
    case Outcome::failed:
      return "failed";
    case Outcome::up_to_date:
      return "up to date";
    case Outcome::pending:
      return "not converted";
  }
  return "not converted";
}

}  // namespace

bool deck_ready(const std::string& deck, ConvertResult& r) {
  std::error_code ec;
  const auto type = fs::status(deck, ec).type();
  // A FIFO is never opened here (the open would wait for a writer): the library refuses it.
  const bool plain = type != fs::file_type::directory && type != fs::file_type::not_found &&
                     type != fs::file_type::fifo && type != fs::file_type::socket;
  if (plain) {
    if (std::FILE* f = std::fopen(deck.c_str(), "rb")) {
      std::fclose(f);
      return true;
    }
  }
  // Missing, a folder, a FIFO or not readable: the library's own reading says why, and fails
  // before it reads anything.
  std::string text;
  r = convert_file_to_text(deck, text);
  return r.ok();  // readable after all when it came back between the two looks
}

ConvertOptions options_for(const Settings& st, bool keep_notes) {
  ConvertOptions options;
  options.note_texts = keep_notes;
  options.notes_until_first_warning = !keep_notes;
  options.line_ending = st.crlf ? LineEnding::crlf : LineEnding::lf;
  options.strict = st.strict;
  return options;
}

std::string describe_failure(const std::string& deck, const ConvertResult& r) {
  if (r.status == Status::deck_unreadable) return one_line(r.message);
  return one_line(deck + ": " + r.message);
}

std::string warnings_of(const ConvertResult& r) {
  std::string text;
  for (const ConversionNote& n : r.notes) {
    if (!n.is_warning()) continue;
    if (!text.empty()) text += "; ";
    text += note_text(n);
  }
  return text;
}

void print_notes(std::ostream& err, const std::string& deck, const ConvertResult& r) {
  for (const ConversionNote& n : r.notes) {
    if (n.is_warning())
      err << "qalt2morv: " << one_line(deck) << ": " << one_line(note_text(n)) << '\n';
  }
}

int convert_batch(const Settings& st, std::ostream& err, bool err_is_terminal) {
  // From the start: a Ctrl-C while a large archive is still being listed stops the batch
  // with its summary like one during the conversions.
  const StopSignals signals;
  const ReportFormat format = st.report.empty() ? ReportFormat::none : report_format(st.report);
  if (!st.report.empty() && format == ReportFormat::none) {
    err << "qalt2morv: " << st.report
        << ": the report must end in .csv or .jsonl\ntry 'qalt2morv --help'\n";
    return kExitUsage;
  }
  // The report's folder is looked at before the first deck: a batch of hours should not end
  // in a report it cannot write.
  if (!st.report.empty()) {
    const fs::path folder = fs::path(st.report).parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
      err << "qalt2morv: " << st.report << ": the report's folder " << folder.string()
          << " does not exist\n";
      return kExitConversionFailed;
    }
  }
  std::vector<DeckInput> inputs;
  if (!find_decks(st.decks, InputRules{st.glob, st.recursive}, inputs, err))
    return kExitConversionFailed;

  std::vector<Job> jobs(inputs.size());
  std::set<fs::path> folders{fs::path(st.out_dir)};
  plan_outputs(st, inputs, jobs, folders);
  // A folder that cannot be made fails the decks whose files go into it; the rest go on.
  std::map<const fs::path*, std::string> failed_folders;
  create_folders(folders, failed_folders);
  std::set<const fs::path*> memory_folders;  // asked once a folder, not once a keyword file
  for (const auto& folder : folders)
    if (folder_kept_in_memory(folder.string())) memory_folders.insert(&folder);
  for (auto& job : jobs) {
    if (memory_folders.count(job.folder) != 0) job.old_file = OldFileStep::replaced_by_rename;
    const auto f = failed_folders.find(job.folder);
    if (f == failed_folders.end()) continue;
    job.outcome = Outcome::failed;
    job.result.status = Status::output_failed;
    job.result.message = f->second;
  }

  // --update goes by the folder's manifest: what each output was made from, by content.
  // An output the manifest does not know (a killed run wrote it) goes by modification times.
  std::size_t skipped = 0;
  // Without --update the manifest is wanted only at the end, to keep what it says of outputs
  // this batch does not write: it is read while the decks convert.
  Manifest manifest = st.update ? read_manifest(st.out_dir) : Manifest();
  std::future<Manifest> manifest_later;
  if (!st.update) manifest_later = read_manifest_meanwhile(st.out_dir);
  const std::string options_text = output_options(st);
  const std::size_t key_start = manifest_key_start(st);
  if (st.update) {
    for (auto& job : jobs) {
      if (job.collides || job.outcome != Outcome::pending) continue;
      const std::string key = manifest_key(job, key_start);
      const bool current = manifest.count(key) != 0
                               ? up_to_date_by_manifest(manifest, key, job.deck, job.output,
                                                        options_text, QALT2MORV_VERSION)
                               : newer_than_deck(job.deck, job.output);
      if (current) {
        job.outcome = Outcome::up_to_date;
        ++skipped;
      }
    }
  }

  // Every deck's outcome is kept to the end of the batch, its notes only where they are printed
  // or reported (a batch of thousands runs in the memory of one): else only whether it warned.
  const bool keep_notes = st.warnings || format != ReportFormat::none;
  const ConvertOptions options = options_for(st, keep_notes);
  const auto convert_job = [&](std::size_t i, std::size_t) {
    Job& job = jobs[i];
    if (job.outcome != Outcome::pending) return;  // up to date, or its folder failed
    if (job.collides) {
      job.result.status = Status::output_failed;
      job.result.message = job.output + ": another deck of this batch writes the same keyword file";
    } else if (WholeDeck deck; read_whole_deck(job.deck, deck)) {
      // Read once: the conversion and the manifest's hash of the deck take the same bytes.
      std::string written;
      FileStamp written_file;
      job.result =
          convert_whole_deck_to_output(job.deck, deck.bytes, deck.file, job.output, st.json,
                                       options, &written, &written_file, job.old_file);
      if (job.result.ok())
        entry_for_read_deck(job.deck, deck.bytes, deck.time, written,
                            modification_time_of(written_file, job.output), options_text,
                            QALT2MORV_VERSION, job.entry);
      if (job.result.status == Status::output_failed)
        job.result.message = job.output + ": " + job.result.message;
    } else if (deck_ready(job.deck, job.result)) {
      // In memory, then through the one writer: the manifest hashes the bytes written without
      // reading them back.
      std::string written;
      job.result = convert_file_to_output(job.deck, job.output, st.json, options, &written);
      if (job.result.ok() &&
          !entry_for(job.deck, job.output, written, options_text, QALT2MORV_VERSION, job.entry))
        job.entry = ManifestEntry();  // no entry: the next --update converts it again
      if (job.result.status == Status::output_failed)
        job.result.message = job.output + ": " + job.result.message;
    }
    job.outcome = job.result.ok() ? Outcome::converted : Outcome::failed;
    job.warnings = job.result.warning_count();
    if (!keep_notes) std::vector<ConversionNote>().swap(job.result.notes);
  };

  const auto start = std::chrono::steady_clock::now();
  // Decks in flight finish after a signal; no new one starts.
  WorkerPool pool(jobs.size(), WorkerPool::threads_for(st.jobs), convert_job,
                  [&] { return signals.received() != 0; });
  // Meanwhile: a stale temporary (its writer is gone) stays in the folder while this batch
  // writes beside it, so the listing finds it; the batch's own temporaries are left alone.
  remove_stale_temporaries(folders);

  if (err_is_terminal && !st.quiet) show_progress(pool, jobs.size(), start, signals, err);
  pool.wait();
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int stop_signal = signals.received();

  std::size_t converted = 0, warned = 0, failed = 0, pending = 0;
  std::vector<ReportRow> rows;
  for (const auto& job : jobs) {
    if (st.warnings) print_notes(err, job.deck, job.result);
    switch (job.outcome) {
      case Outcome::converted:
        ++converted;
        if (job.warnings != 0) ++warned;
        break;
      case Outcome::up_to_date:
        break;
      case Outcome::pending:
        ++pending;
        break;
      case Outcome::failed:
        ++failed;
        err << "qalt2morv: "
            << (job.result.status == Status::output_failed ? one_line(job.result.message)
                                                           : describe_failure(job.deck, job.result))
            << '\n';
        break;
    }
    if (format != ReportFormat::none) {
      ReportRow row{job.deck,
                    job.output,
                    status_word(job.outcome),
                    job.result.line,
                    field_name_of(job.result.line),
                    job.result.message,
                    job.warnings,
                    warnings_of(job.result)};
      if (job.outcome == Outcome::pending)
        row.message = "the batch was interrupted before this deck";
      rows.push_back(std::move(row));
    }
  }
  std::string report_cause;
  if (format != ReportFormat::none) report_cause = write_report(st.report, format, rows);
  // The manifest records what each output converted now was made from, for --update.
  if (manifest_later.valid()) manifest = manifest_later.get();
  ManifestRecorder recorder(manifest);
  for (auto& job : jobs) {
    if (job.collides || job.outcome == Outcome::up_to_date || job.outcome == Outcome::pending)
      continue;
    const std::string key = manifest_key(job, key_start);
    if (job.outcome == Outcome::converted && job.entry.output_hash.size() == 16) {
      recorder.set(key, std::move(job.entry));
    } else {
      recorder.remove(key);
    }
  }
  if (!failed_folders.count(&*folders.find(fs::path(st.out_dir)))) {
    const std::string cause = write_manifest(st.out_dir, manifest);
    if (!cause.empty()) err << "qalt2morv: " << one_line(st.out_dir + ": " + cause) << '\n';
  }

  if (!st.quiet || failed > 0 || stop_signal != 0 || !report_cause.empty()) {
    err << "qalt2morv: converted " << converted;
    if (warned != 0) err << ", " << warned << " with warnings";
    err << ", failed " << failed;
    if (st.update) err << ", skipped " << skipped << " up to date";
    if (stop_signal != 0) err << ", not converted " << pending << " (interrupted)";
    err << " (" << counted(jobs.size(), "deck") << " in " << format_duration(elapsed) << ")\n";
    if (format != ReportFormat::none && report_cause.empty())
      err << "qalt2morv: report: " << st.report << '\n';
  }
  if (!report_cause.empty())
    err << "qalt2morv: " << one_line(st.report + ": " + report_cause) << '\n';
  if (stop_signal != 0) return StopSignals::exit_status(stop_signal);
  return failed == 0 && report_cause.empty() ? kExitOk : kExitConversionFailed;
}

}  // namespace qalt2morv::cli
