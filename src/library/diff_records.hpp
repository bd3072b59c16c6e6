// Two keyword files' records held against each other by key and occurrence.
#pragma once

#include <vector>

#include "qalt2morv/diff.hpp"
#include "qalt2morv/keyword_reader.hpp"

namespace qalt2morv {

// The records only one side has and the values that differ, in keyword-file order (a record
// only B has stands where B has it); a list is compared entry by entry. No lines are filled.
std::vector<RecordChange> compare_records(const std::vector<Record>& a,
                                          const std::vector<Record>& b, double tolerance);

}  // namespace qalt2morv
