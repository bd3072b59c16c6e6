// Review flags: checks an experienced reviewer makes at once, each a named rule over the
// records the keyword file holds. A flag is a reason to look, never a change: the keyword
// file stays as the conversion wrote it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/drawing/exchanger_model.hpp"

namespace qalt2morv::page {

struct ReviewFlag {
  std::string_view rule;               // "axial-location-radial-angle"
  std::string says;                    // what was found, in words
  std::vector<std::string_view> keys;  // the records involved
};

// type_as_written: deck line 19's type as the deck writes it ("AQS"), for the shell letter.
std::vector<ReviewFlag> review_flags(const ExchangerModel& m, std::string_view type_as_written);

// The rules by name with what each checks, in the order they run (for the README and the
// page's legend).
struct ReviewRule {
  std::string_view name;
  std::string_view checks;
};
const std::vector<ReviewRule>& review_rules();

}  // namespace qalt2morv::page
