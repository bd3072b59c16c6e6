// The explanation of a keyword file: the deck is read once, then each variant (one deck line
// replaced by a probe, the deck first extended to that line when it is shorter) is converted
// from a copy of that line store, and its records are held against the original's by key and
// occurrence. Variants whose keyword file is known without converting them are not converted.
#include "qalt2morv/explain.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "deck/deck_file.hpp"
#include "deck/deck_loader.hpp"
#include "deck/field_kinds.hpp"
#include "library/conversion_run.hpp"
#include "library/explain_probes.hpp"
#include "library/explain_quoting.hpp"
#include "library/explain_variant_plan.hpp"
#include "library/record_spans.hpp"
#include "library/resumed_decoding.hpp"
#include "qalt2morv/worker_pool.hpp"

namespace qalt2morv {
namespace {

// Adds line to a list built in ascending order of lines, once.
void add_line(std::vector<int>& lines, int line) {
  if (lines.empty() || lines.back() != line) lines.push_back(line);
}

// What one variant changed: judged on a worker, merged afterwards in deck-line order.
struct Outcome {
  bool failed = false;
  std::vector<std::size_t> changed;                // original records whose text differs or is gone
  std::vector<std::pair<std::string, int>> added;  // records only the variant writes
};

// A worker's buffers, kept from one variant to the next.
struct Scratch {
  std::string text;
  std::vector<RecordSpan> spans;
  std::unique_ptr<ResumedConversion> resumed;
  std::vector<bool> present;             // by original record
  std::vector<std::size_t> occurrences;  // by key id
};

// Variants are independent conversions: two workers halve the time on a machine with two
// cores, and the merge in deck-line order keeps the result the same whatever their number.
constexpr unsigned kMaxWorkers = 2;

class Explainer {
 public:
  Explainer(const LoadedDeck& deck, LineEnding line_end, Explanation& e)
      : deck_(deck), line_end_(line_end), e_(e) {
    split_record_spans(e_.keyword_text, original_);
    for (std::size_t i = 0; i < original_.size(); ++i) {
      const auto [id, added] = key_ids_.emplace(original_[i].key, key_ids_.size());
      if (added) by_key_.emplace_back();
      by_key_[id->second].push_back(i);
      const auto occurrence = static_cast<int>(by_key_[id->second].size());
      e_.records.push_back(
          {std::string(original_[i].key), occurrence, std::string(original_[i].text), {}, {}});
    }
  }

  void run() {
    const VariantPlan plan(deck_);
    const std::vector<Variant>& variants = plan.variants();
    const std::vector<bool> resume_steps = plan.resume_steps();
    if (std::find(resume_steps.begin(), resume_steps.end(), true) != resume_steps.end()) {
      checkpoints_ = std::make_unique<DecodingCheckpoints>(
          [this](ConversionState& s) { copy_deck(s, deck_.line_count); }, line_end_, resume_steps);
    }
    std::vector<Outcome> outcomes(variants.size());
    // Each worker keeps one scratch state for every variant it converts.
    const unsigned threads = std::min(kMaxWorkers, WorkerPool::threads_for(0)) - 1;
    std::vector<std::unique_ptr<Scratch>> scratch(threads + 1);
    const auto evaluate_variant = [&](std::size_t v, std::size_t worker) {
      if (!scratch[worker]) scratch[worker] = std::make_unique<Scratch>();
      outcomes[v] = evaluate(variants[v], *scratch[worker]);
    };
    WorkerPool pool(outcomes.size(), threads, evaluate_variant);  // this thread is one more
    pool.finish();
    std::map<std::pair<std::string, int>, std::vector<int>> absent;
    for (int line = 1; line <= kLastExplainedLine; ++line) {
      for (const std::size_t v : plan.variants_of(line)) {
        const Outcome& o = outcomes[v];
        if (o.failed) add_line(e_.failing_lines, line);
        for (const std::size_t i : o.changed) add_line(e_.records[i].lines, line);
        for (const auto& name : o.added) add_line(absent[name], line);
      }
    }
    for (auto& [name, lines] : absent)
      e_.absent.push_back({name.first, name.second, std::move(lines)});
  }

 private:
  // The deck's lines into the store, each as a whole line; `line_count` may extend the deck
  // with empty lines, which read as blank.
  void copy_deck(ConversionState& s, int line_count) const {
    for (int k = 0; k < deck_.line_count; ++k)
      deck::stored_line(s, k) = deck_.lines[static_cast<std::size_t>(k)];
    s.line_count = line_count;
  }

  bool convert(const Variant& variant, Scratch& scratch) const {
    if (variant.resume_step != kNoStep) {
      if (!scratch.resumed)
        scratch.resumed = std::make_unique<ResumedConversion>(*checkpoints_, line_end_);
      return scratch.resumed->run(variant.line, variant.probe, variant.resume_step, scratch.text);
    }
    const DeckReader reader = [&](ConversionState& s) {
      copy_deck(s, std::max(deck_.line_count, variant.line));
      deck::stored_line(s, variant.line - 1) = variant.probe;
    };
    // A variant's notes are not read: it gathers none.
    return run_conversion(reader, line_end_, scratch.text, silent_host_services(), {false, false})
        .ok();
  }

  Outcome evaluate(const Variant& variant, Scratch& scratch) const {
    Outcome o;
    if (!convert(variant, scratch)) {
      o.failed = true;
      return o;
    }
    if (scratch.text == e_.keyword_text) return o;
    split_record_spans(scratch.text, scratch.spans);
    if (same_keys(scratch.spans)) {
      // The common case: values changed, the record list did not.
      for (std::size_t i = 0; i < scratch.spans.size(); ++i) {
        if (scratch.spans[i].text != original_[i].text) o.changed.push_back(i);
      }
      return o;
    }
    compare_by_name(scratch.spans, o, scratch);
    return o;
  }

  bool same_keys(const std::vector<RecordSpan>& spans) const {
    if (spans.size() != original_.size()) return false;
    for (std::size_t i = 0; i < spans.size(); ++i) {
      if (spans[i].key != original_[i].key) return false;
    }
    return true;
  }

  // Records matched by key and occurrence: the original's keys are looked up, never added
  // to, so that a variant's comparison allocates only for what it finds.
  void compare_by_name(const std::vector<RecordSpan>& spans, Outcome& o, Scratch& scratch) const {
    scratch.present.assign(original_.size(), false);
    scratch.occurrences.assign(by_key_.size(), 0);
    std::unordered_map<std::string_view, int> unknown;  // keys only the variant writes
    for (const RecordSpan& span : spans) {
      const auto id = key_ids_.find(span.key);
      if (id == key_ids_.end()) {
        o.added.emplace_back(std::string(span.key), ++unknown[span.key]);
        continue;
      }
      const std::vector<std::size_t>& same_key = by_key_[id->second];
      const std::size_t occurrence = ++scratch.occurrences[id->second];
      if (occurrence > same_key.size()) {
        o.added.emplace_back(std::string(span.key), static_cast<int>(occurrence));
        continue;
      }
      const std::size_t i = same_key[occurrence - 1];
      scratch.present[i] = true;
      if (span.text != original_[i].text) o.changed.push_back(i);
    }
    for (std::size_t i = 0; i < original_.size(); ++i) {
      if (!scratch.present[i]) o.changed.push_back(i);
    }
    std::sort(o.changed.begin(), o.changed.end());
  }

  const LoadedDeck& deck_;
  LineEnding line_end_;
  Explanation& e_;
  std::vector<RecordSpan> original_;
  std::unordered_map<std::string_view, std::size_t> key_ids_;  // the original's keys
  std::vector<std::vector<std::size_t>> by_key_;      // by key id: its records, by occurrence
  std::unique_ptr<DecodingCheckpoints> checkpoints_;  // when some variant resumes
};

// The notes (in deck-line order) on the deck lines of `lines` (ascending).
std::vector<ConversionNote> notes_on(const std::vector<ConversionNote>& notes,
                                     const std::vector<int>& lines) {
  std::vector<ConversionNote> on;
  for (const ConversionNote& n : notes) {
    if (std::binary_search(lines.begin(), lines.end(), n.line)) on.push_back(n);
  }
  return on;
}

Explanation explain_with(const DeckReader& read_deck, const ConvertOptions& options) {
  Explanation e;
  auto deck = std::make_unique<LoadedDeck>();
  const DeckReader keep_loaded = [&](ConversionState& s) {
    read_deck(s);
    // An empty line is kept as the blank line it reads as.
    for (int k = 0; k < s.line_count; ++k)
      deck->lines[static_cast<std::size_t>(k)] = deck::line_of(s, k + 1);
    deck->line_count = s.line_count;
  };
  const LineEnding line_end = resolve_line_end(options.line_ending);
  e.result = run_conversion(keep_loaded, line_end, e.keyword_text, silent_host_services());
  if (!e.result.ok()) return e;
  e.deck_lines = deck->line_count;
  Explainer(*deck, line_end, e).run();
  for (ExplainedRecord& r : e.records) r.notes = notes_on(e.result.notes, r.lines);
  return e;
}

}  // namespace

Explanation explain_text(std::string_view deck_bytes, const ConvertOptions& options) {
  return explain_with(
      [deck_bytes](ConversionState& s) {
        deck::LineSplitter splitter(s);
        splitter.feed(deck_bytes.data(), deck_bytes.size());
        splitter.finish();
      },
      options);
}

Explanation explain_file(const std::string& deck_path, const ConvertOptions& options) {
  return explain_with([&deck_path](ConversionState& s) { read_deck_file(deck_path.c_str(), s); },
                      options);
}

namespace {

// Keeps the deck's lines as the loader holds them, trailing blanks dropped.
void quote_lines(const ConversionState& s, std::vector<std::string>& deck_lines) {
  deck_lines.clear();
  for (int k = 1; k <= s.line_count; ++k) {
    const DeckLine& line = deck::line_of(s, k);
    std::string text(line.begin(), line.end());
    text.erase(text.find_last_not_of(' ') + 1);
    deck_lines.push_back(std::move(text));
  }
}

}  // namespace

Explanation explain_file_quoting(const std::string& deck_path, std::vector<std::string>& deck_lines,
                                 const ConvertOptions& options) {
  deck_lines.clear();
  return explain_with(
      [&](ConversionState& s) {
        read_deck_file(deck_path.c_str(), s);
        quote_lines(s, deck_lines);
      },
      options);
}

Explanation explain_text_quoting(std::string_view deck_bytes, std::vector<std::string>& deck_lines,
                                 const ConvertOptions& options) {
  deck_lines.clear();
  return explain_with(
      [&](ConversionState& s) {
        deck::LineSplitter splitter(s);
        splitter.feed(deck_bytes.data(), deck_bytes.size());
        splitter.finish();
        quote_lines(s, deck_lines);
      },
      options);
}

}  // namespace qalt2morv
