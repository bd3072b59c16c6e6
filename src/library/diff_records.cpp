// Records matched by key and occurrence, as the host tells them apart; a list entry is matched
// by its place, which is its slot, so a nozzle that moved shows as its own slot's change.
#include "library/diff_records.hpp"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "library/diff_values.hpp"

namespace qalt2morv {
namespace {

constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);

using Value = std::optional<std::string>;

// What a reader sees of a value: the text after the code page, numbers unchanged.
std::string seen(const std::string& written) { return keyword_text_as_utf8(written); }

// A list as one value, for a record that is a list on one side only.
std::string whole_value(const Record& r) {
  if (r.kind != RecordKind::list) return seen(r.value);
  std::string joined;
  for (std::size_t i = 0; i < r.values.size(); ++i) joined += (i ? "; " : "") + seen(r.values[i]);
  return joined;
}

class RecordComparison {
 public:
  RecordComparison(double tolerance, std::vector<RecordChange>& out)
      : tolerance_(tolerance), out_(out) {}

  void both(const Record& a, const Record& b) {
    if (a.kind == RecordKind::list && b.kind == RecordKind::list) {
      entries(ChangeKind::changed, a, &a, &b);
      return;
    }
    if (a.kind == b.kind && same_value(seen(a.value), seen(b.value), tolerance_)) return;
    add(ChangeKind::changed, a, {}, whole_value(a), whole_value(b));
  }

  void only(ChangeKind kind, const Record& r) {
    const bool in_a = kind == ChangeKind::only_in_a;
    if (r.kind == RecordKind::list && entries(kind, r, in_a ? &r : nullptr, in_a ? nullptr : &r))
      return;
    // A number, a text, or a list of blank entries only: the record as a whole.
    const std::string value = whole_value(r);
    add(kind, r, {}, in_a ? Value(value) : Value(), in_a ? Value() : Value(value));
  }

 private:
  // Entry by entry, an entry a side lacks standing for a blank one (the list was trimmed
  // there). Returns whether an entry differed.
  bool entries(ChangeKind kind, const Record& named, const Record* a, const Record* b) {
    const std::size_t count_a = a ? a->values.size() : 0;
    const std::size_t count_b = b ? b->values.size() : 0;
    bool any = false;
    for (std::size_t i = 0; i < std::max(count_a, count_b); ++i) {
      const Value va = i < count_a ? Value(seen(a->values[i])) : Value();
      const Value vb = i < count_b ? Value(seen(b->values[i])) : Value();
      if (same_value(va.value_or(""), vb.value_or(""), tolerance_)) continue;
      add(kind, named, slot_name(named.key, i), va, vb);
      any = true;
    }
    return any;
  }

  void add(ChangeKind kind, const Record& r, std::string slot, Value a, Value b) {
    out_.push_back({kind, r.key, r.occurrence, std::move(slot), std::move(a), std::move(b), {}});
  }

  double tolerance_;
  std::vector<RecordChange>& out_;
};

}  // namespace

std::vector<RecordChange> compare_records(const std::vector<Record>& a,
                                          const std::vector<Record>& b, double tolerance) {
  std::map<std::pair<std::string_view, int>, std::size_t> b_by_name;
  for (std::size_t k = 0; k < b.size(); ++k)
    b_by_name.emplace(std::pair(std::string_view(b[k].key), b[k].occurrence), k);
  std::vector<std::size_t> match(a.size(), kNoMatch);
  std::vector<bool> b_matched(b.size(), false);
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto found = b_by_name.find({a[i].key, a[i].occurrence});
    if (found == b_by_name.end()) continue;
    match[i] = found->second;
    b_matched[found->second] = true;
  }
  std::vector<RecordChange> changes;
  RecordComparison compare(tolerance, changes);
  std::size_t next_b = 0;  // B's records before this one have had their place
  const auto b_only_before = [&](std::size_t end) {
    for (; next_b < end; ++next_b) {
      if (!b_matched[next_b]) compare.only(ChangeKind::only_in_b, b[next_b]);
    }
  };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (match[i] == kNoMatch) {
      compare.only(ChangeKind::only_in_a, a[i]);
      continue;
    }
    if (match[i] >= next_b) {
      b_only_before(match[i]);
      next_b = match[i] + 1;
    }
    compare.both(a[i], b[match[i]]);
  }
  b_only_before(b.size());
  return changes;
}

}  // namespace qalt2morv
