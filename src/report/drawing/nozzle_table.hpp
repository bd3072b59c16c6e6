// The nozzle and dome tables as the keyword file writes them: one entry per used slot, each
// value as written beside its number, and the side of the exchanger each nozzle belongs to.
#pragma once

#include <vector>

#include "report/drawing/written_number.hpp"

namespace qalt2morv::page {

enum class Side { shell, tube };

struct TableNozzle {
  char slot = 'A';  // 'A' to 'O'
  // As the lists "NozFunctionA-O", "NozcylODA-O", "NozLocA-O" and "NozOriAngA-O" write
  // them: "2.000000"; blank for a blank entry or one a trimmed list does not reach.
  WrittenNumber function;
  WrittenNumber diameter;
  WrittenNumber location;
  WrittenNumber angle;
  Side side = Side::shell;
};

struct TableDome {
  char slot = 'A';         // 'A' to 'C'
  WrittenNumber location;  // as "NozDomLoc" writes it
  WrittenNumber diameter;  // as "NozDomDia" writes it
  WrittenNumber width;     // as "DistBeltCylWidth" writes it
};

struct NozzleTables {
  std::vector<TableNozzle> nozzles;  // the entries of "NozFunctionA-O", slot A first
  std::vector<TableDome> domes;      // the entries of "NozDomType", slot A first
};

// The lists as the keyword file holds them (nullptr for a list the file lacks): the nozzle
// table's four lists over slots A to O, and the dome lists.
struct NozzleLists {
  const std::vector<std::string>* functions = nullptr;
  const std::vector<std::string>* diameters = nullptr;
  const std::vector<std::string>* locations = nullptr;
  const std::vector<std::string>* angles = nullptr;
  const std::vector<std::string>* dome_types = nullptr;
  const std::vector<std::string>* dome_locations = nullptr;
  const std::vector<std::string>* dome_diameters = nullptr;
  const std::vector<std::string>* belt_widths = nullptr;
};

NozzleTables read_nozzle_tables(const NozzleLists& lists);

// The layout fills the slots in this order: the shell-side nozzles, which all sit along the
// shell (2.5 to 7.5); the shell-side separate outlets, which may also sit on the rear end
// (8 or 9, a kettle or a vertical unit); then the tube side, starting with its inlet, which
// is always on a head (1, 2, 8 or 9). So the tube side begins at the first slot that is
// neither along the shell nor a separate outlet, and runs to the last slot.
void assign_sides(std::vector<TableNozzle>& nozzles);

}  // namespace qalt2morv::page
