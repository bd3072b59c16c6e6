// The line readings gathered once from the deck layout's steps, as the layout itself gathers
// them: a read step names its line, a rule that reads lines names them, the loader reads 1.
#include "library/explain_probes.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "deck/deck_steps.hpp"
#include "deck/field_kinds.hpp"

namespace qalt2morv {

namespace {

using deck::DeckStep;
using deck::StepKind;

// A reserved field is read, so a malformed one fails the conversion, but nothing after the
// read looks at its value.
bool reserved(const char* name) { return std::string_view(name).starts_with("reserved"); }

void note_read(LineReading& r, StepKind kind, const char* name) {
  r.read = true;
  r.feeds_record = r.feeds_record || !reserved(name);
  switch (kind) {
    case StepKind::integer:
      r.as_integer = true;
      break;
    case StepKind::real:
      r.as_real = true;
      break;
    case StepKind::tolerant_real:
    case StepKind::tolerant_real_if_present:
      r.as_tolerant = true;
      break;
    case StepKind::text40:
    case StepKind::text80:
      r.as_text = true;
      break;
    case StepKind::rule:
    case StepKind::record_rule:
      break;
  }
}

struct Readings {
  std::array<LineReading, kLastExplainedLine + 1> lines{};
  std::array<std::vector<std::string_view>, kLastExplainedLine + 1> probes{};

  Readings() {
    lines[1].read = true;  // the unit letter, and the leading blanks that shift every line
    lines[1].feeds_record = true;
    for (auto section : {deck::exchanger_line_steps(), deck::process_condition_steps(),
                         deck::design_condition_steps(), deck::belt_pass_and_unit_steps(),
                         deck::nozzle_count_and_cut_steps()}) {
      for (const DeckStep& step : section) add(step);
    }
    for (int k = 1; k <= kLastExplainedLine; ++k) probes[index(k)] = probes_of(lines[index(k)]);
  }

  static std::size_t index(int line) { return static_cast<std::size_t>(line); }

  void add(const DeckStep& step) {
    if (step.kind == StepKind::rule && step.line > 0) {
      for (int k = step.line; k <= step.last_line; ++k)
        note_read(lines[index(k)], step.reads, step.name);
      return;
    }
    if (step.kind == StepKind::rule || step.kind == StepKind::record_rule) return;
    note_read(lines[index(step.line)], step.kind, step.name);
  }

  static std::vector<std::string_view> probes_of(const LineReading& r) {
    std::vector<std::string_view> p = {"", "7"};
    if (r.as_integer || r.as_real || r.as_tolerant) p.push_back("-7");
    if (r.as_integer) p.push_back("99999");
    if (r.as_real || r.as_tolerant) p.push_back("99999.");
    return p;
  }
};

const Readings& readings() {
  static const Readings kReadings;
  return kReadings;
}

// The leading-blank shift moves columns 1 to 80 only, as the loader does.
constexpr std::ptrdiff_t kShiftedColumns = 80;

// A tolerant read looks for a decimal point in columns 1 to 40 to choose its edit rule.
constexpr std::size_t kPointSearchColumns = 40;

bool has_point(const DeckLine& line) {
  for (std::size_t i = 0; i < kPointSearchColumns; ++i) {
    if (line[i] == '.') return true;
  }
  return false;
}

// A tolerant read as the rules see it: which edit rule, and the value by it.
struct TolerantValue {
  bool has_point = false;
  std::uint32_t real_bits = 0;
  std::int64_t integer = 0;
  bool operator==(const TolerantValue&) const = default;
};

TolerantValue tolerant_value(const DeckLine& line, int k) {
  TolerantValue v;
  v.has_point = has_point(line);
  if (v.has_point) {
    v.real_bits = std::bit_cast<std::uint32_t>(deck::parse_real_field(line, k));
  } else {
    v.integer = deck::parse_integer_field(line, k);
  }
  return v;
}

}  // namespace

const LineReading& line_reading(int line) {
  return readings().lines[static_cast<std::size_t>(line)];
}

const std::vector<std::string_view>& line_probes(int line) {
  return readings().probes[static_cast<std::size_t>(line)];
}

DeckLine probe_line(std::string_view text) {
  DeckLine line = deck::kBlankLine;
  for (std::size_t i = 0; i < text.size() && i < line.size(); ++i) line[i] = text[i];
  return line;
}

DeckLine shifted_as_stored(DeckLine line, int shift) {
  if (shift > 0) {
    const auto from = line.begin() + shift;
    std::copy(from, line.begin() + kShiftedColumns, line.begin());
  }
  return line;
}

bool reads_cleanly(const DeckLine& probe, int line) {
  const LineReading& r = line_reading(line);
  try {
    if (r.as_integer) deck::parse_integer_field(probe, line);
    if (r.as_real) deck::parse_real_field(probe, line);
    if (r.as_tolerant) {
      if (has_point(probe)) {
        deck::parse_real_field(probe, line);
      } else {
        deck::parse_integer_field(probe, line);
      }
    }
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace qalt2morv

namespace qalt2morv {

bool read_alike(const DeckLine& a, const DeckLine& b, int line) {
  const LineReading& r = line_reading(line);
  if (r.as_text) return false;
  try {
    // Bit for bit: -0.0 and 0.0 are written differently in a list.
    if (r.as_integer && deck::parse_integer_field(a, line) != deck::parse_integer_field(b, line))
      return false;
    if (r.as_real && std::bit_cast<std::uint32_t>(deck::parse_real_field(a, line)) !=
                         std::bit_cast<std::uint32_t>(deck::parse_real_field(b, line)))
      return false;
    if (r.as_tolerant && !(tolerant_value(a, line) == tolerant_value(b, line))) return false;
  } catch (...) {
    return false;
  }
  return r.as_integer || r.as_real || r.as_tolerant;
}

}  // namespace qalt2morv
