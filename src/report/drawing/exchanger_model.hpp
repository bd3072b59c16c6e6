// The exchanger as its keyword file describes it, read once: the codes, sizes and counts the
// page shows and draws, each with the key of the record that carries it and its text as
// written, and the nozzle and dome tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "qalt2morv/keyword_reader.hpp"
#include "report/drawing/nozzle_table.hpp"
#include "report/drawing/written_number.hpp"

namespace qalt2morv::page {

// A record's value under its key; blank when the file has no such record (a value of 0 is
// never written, so blank reads as 0).
struct KeyedValue {
  explicit KeyedValue(std::string_view record_key) : key(record_key) {}

  std::string_view key;
  int occurrence = 1;   // which record of that key, counted from 1 in file order
  WrittenNumber value;  // a text record keeps its text in value.written

  bool present() const { return !value.blank(); }
  double number() const { return value.number; }
};

struct KeyedList {
  explicit KeyedList(std::string_view record_key) : key(record_key) {}

  std::string_view key;
  std::vector<WrittenNumber> entries;  // as written; empty when the file has no such list
};

struct ExchangerModel {
  // Kind and orientation.
  KeyedValue unit_system{"QALTUoM"}, hot_side{"LocFluidHS"}, position{"ExchPosi"};
  KeyedValue front_head{"HdFrType"}, shell_type{"ShlType"}, rear_head{"HdReType"};
  // Process and design conditions by side (shell "SS", tube "TS") and by stream (hot "HS",
  // cold "CS").
  KeyedValue temp_in_shell{"TempInSS"}, temp_out_shell{"TempOutSS"};
  KeyedValue temp_in_tube{"TempInTS"}, temp_out_tube{"TempOutTS"};
  KeyedValue design_temp_shell{"DesTempSS"}, design_temp_tube{"DesTempTS"};
  KeyedValue design_press_shell{"DesPressSS"}, design_press_tube{"DesPressTS"};
  KeyedValue fluid_hot{"FluidNamHS"}, fluid_cold{"FluidNamCS"};
  KeyedValue flow_hot{"FlRaHS"}, flow_cold{"FlRaCS"};
  KeyedValue oper_press_hot{"PresOperInHS"}, oper_press_cold{"PresOperInCS"};
  // Shell and bundle.
  KeyedValue shell_id{"ShlCylID"}, shell_nps{"ShlCylOD"}, kettle_id{"KetlID"}, kettle_nps{"KetlOD"};
  KeyedValue otl{"TubeOTL"};
  KeyedValue tube_od{"TubeOD"}, tube_wall{"TubeWallThk"}, tube_length{"TubeLng"};
  KeyedValue tube_count{"TubeNum"}, tube_passes{"TubePasses"}, tube_pitch{"TubePitch"};
  KeyedValue tube_pattern{"TubePattern"}, tube_type{"TubeType"}, tube_material{"TubeMtl"};
  KeyedValue shell_material{"ShlCylMtl"};
  KeyedValue baffle_type{"BafType"}, baffle_cut{"BafCutPerc"}, baffle_spacing{"BafSpc"};
  KeyedValue baffle_count{"BafNum"}, baffle_orientation{"BafOri"};
  KeyedValue tubesheet_type{"TshType"}, impingement{"ImpProtType"}, expansion_joint{"EJInd"};
  KeyedValue shells_in_series{"ShlSerNum"}, shells_in_parallel{"ShlParNum"};
  KeyedList shell_nozzle_sizes{"NozNomDiamSS"}, tube_nozzle_sizes{"NozNomDiamTS"};
  // Air-cooled exchanger.
  KeyedValue tube_rows{"TubeRowDeep"}, fans_per_bay{"FanPerBay"}, bays{"BayPar"};
  KeyedValue bundles{"BundPar"}, draft{"DraftType"}, tubes_per_bundle{"TubePerBund"};
  KeyedValue passes_per_bundle{"TubePassPerBund"};

  NozzleTables tables;

  // The file has tube rows: an air-cooled exchanger.
  bool air_cooler() const { return tube_rows.number() > 0; }
  // The shell's diameter as the file gives it: the inside diameter, else the pipe size.
  double shell_diameter() const;
  // The hot stream is in the tubes (a blank or shell code: on the shell side).
  bool hot_in_tubes() const;
};

ExchangerModel read_exchanger(const std::vector<Record>& records);

}  // namespace qalt2morv::page
