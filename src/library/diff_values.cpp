// Values compared as numbers where both are numbers, since another tool (or another version)
// may write the same number with other digits; slots named after the conversion's own record
// list, which says which lists run over the nozzle and dome slots.
#include "library/diff_values.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "qalt2morv/keyword_records.hpp"

namespace qalt2morv {
namespace {

// The whole of s as a number; a blank entry is 0.
bool read_number(std::string_view s, double& value) {
  if (s.empty()) {
    value = 0.0;
    return true;
  }
  // from_chars takes no plus sign; a writer may have put one.
  if (s.front() == '+') s.remove_prefix(1);
  const char* end = s.data() + s.size();
  const auto [stop, error] = std::from_chars(s.data(), end, value);
  return error == std::errc() && stop == end;
}

bool same_number(double a, double b, double tolerance) {
  if (a == b) return true;
  return std::fabs(a - b) <= tolerance * std::max(std::fabs(a), std::fabs(b));
}

bool same_untagged(std::string_view a, std::string_view b, double tolerance) {
  if (a == b) return true;
  double x = 0.0;
  double y = 0.0;
  return read_number(a, x) && read_number(b, y) && same_number(x, y, tolerance);
}

constexpr std::size_t kNozzleSlots = 15;  // A to O
constexpr std::size_t kDomeSlots = 3;     // A to C

// How many lettered slots a list record runs over, from what the record holds
// ("nozzles[A to O].angle"); 0 for a list of no slots.
std::size_t lettered_slots(std::string_view key) {
  for (const KeywordRecordInfo& info : keyword_records()) {
    if (info.key != key || info.kind != "list") continue;
    if (info.holds.rfind("nozzles[A to O]", 0) == 0) return kNozzleSlots;
    if (info.holds.rfind("domes[A to C]", 0) == 0) return kDomeSlots;
  }
  return 0;
}

}  // namespace

bool same_value(std::string_view a, std::string_view b, double tolerance) {
  if (a == b) return true;
  const std::size_t comma_a = a.find(',');
  const std::size_t comma_b = b.find(',');
  if (comma_a == std::string_view::npos || comma_b == std::string_view::npos)
    return comma_a == comma_b && same_untagged(a, b, tolerance);
  return a.substr(comma_a) == b.substr(comma_b) &&
         same_untagged(a.substr(0, comma_a), b.substr(0, comma_b), tolerance);
}

std::string slot_name(std::string_view key, std::size_t index) {
  // An entry past the last slot (a file not written by the conversion) keeps its number.
  if (index < lettered_slots(key)) return std::string(1, static_cast<char>('A' + index));
  return std::to_string(index + 1);
}

}  // namespace qalt2morv
