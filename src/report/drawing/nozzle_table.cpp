// Reads the nozzle table (four lists over slots A to O) and the dome lists back from the
// keyword records, keeping each entry's text as written.
#include "report/drawing/nozzle_table.hpp"

#include <cstddef>
#include <string>

#include "core/host_codes.hpp"
#include "report/markup/page_text.hpp"

namespace qalt2morv::page {
namespace {

constexpr std::size_t kNozzleSlots = 15;
constexpr std::size_t kDomeSlots = 3;

// Entry i of a list, or a blank entry when the list is absent or trimmed before it.
WrittenNumber entry(const std::vector<std::string>* list, std::size_t i) {
  return list != nullptr && i < list->size() ? WrittenNumber((*list)[i]) : WrittenNumber();
}

bool along_the_shell(const WrittenNumber& location) {
  return location.is_number && location.number >= code(location::kShellStart) &&
         location.number <= code(location::kShellEnd);
}

bool separate_outlet(const WrittenNumber& function) {
  return function.is_number && function.number == code(nozzle_function::kSeparateOutlet);
}

}  // namespace

void assign_sides(std::vector<TableNozzle>& nozzles) {
  bool tube_side = false;
  for (TableNozzle& n : nozzles) {
    if (!tube_side && !along_the_shell(n.location) && !separate_outlet(n.function))
      tube_side = true;
    n.side = tube_side ? Side::tube : Side::shell;
  }
}

NozzleTables read_nozzle_tables(const NozzleLists& lists) {
  NozzleTables tables;
  const std::size_t used = lists.functions != nullptr ? lists.functions->size() : 0;
  for (std::size_t i = 0; i < used && i < kNozzleSlots; ++i) {
    tables.nozzles.push_back({static_cast<char>('A' + i), entry(lists.functions, i),
                              entry(lists.diameters, i), entry(lists.locations, i),
                              entry(lists.angles, i), Side::shell});
  }
  assign_sides(tables.nozzles);

  const std::size_t domes = lists.dome_types != nullptr ? lists.dome_types->size() : 0;
  for (std::size_t i = 0; i < domes && i < kDomeSlots; ++i) {
    tables.domes.push_back({static_cast<char>('A' + i), entry(lists.dome_locations, i),
                            entry(lists.dome_diameters, i), entry(lists.belt_widths, i)});
  }
  return tables;
}

}  // namespace qalt2morv::page
