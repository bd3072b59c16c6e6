// The records are indexed by key in one pass; every value the page needs is then taken from
// the index by its key, the first record of a key unless the model names another.
#include "report/drawing/exchanger_model.hpp"

#include <unordered_map>

#include "core/host_codes.hpp"
#include "report/markup/page_text.hpp"

namespace qalt2morv::page {
namespace {

// Maps each key to the first record that carries it, so fill and list never reach a later record
// of the same key.
class RecordIndex {
 public:
  // emplace leaves an existing key alone, so the first record in file order wins. The index keeps
  // pointers to the records, so the vector must outlive it and stay unchanged.
  explicit RecordIndex(const std::vector<Record>& records) {
    for (const Record& r : records) first_.emplace(r.key, &r);
  }

  // A missing record or a list record leaves v blank; otherwise the record's value text is parsed
  // into a WrittenNumber.
  void fill(KeyedValue& v) const {
    const Record* r = find(v.key);
    if (r != nullptr && r->kind != RecordKind::list) v.value = WrittenNumber(r->value);
  }

  // Appends each entry as written; a missing key or a single-value record leaves the list
  // unchanged.
  void fill(KeyedList& l) const {
    const std::vector<std::string>* entries = list(l.key);
    if (entries == nullptr) return;
    for (const std::string& e : *entries) l.entries.emplace_back(e);
  }

  // Gives null when the key is absent or names a single value; otherwise a pointer into the record
  // itself.
  const std::vector<std::string>* list(std::string_view key) const {
    const Record* r = find(key);
    return r != nullptr && r->kind == RecordKind::list ? &r->values : nullptr;
  }

 private:
  const Record* find(std::string_view key) const {
    const auto found = first_.find(key);
    return found == first_.end() ? nullptr : found->second;
  }

  std::unordered_map<std::string_view, const Record*> first_;
};

// Each value is filled by its own key, so the order of this list does not matter.
void fill_conditions(const RecordIndex& index, ExchangerModel& m) {
  for (KeyedValue* v :
       {&m.unit_system,        &m.hot_side,          &m.position,          &m.front_head,
        &m.shell_type,         &m.rear_head,         &m.temp_in_shell,     &m.temp_out_shell,
        &m.temp_in_tube,       &m.temp_out_tube,     &m.design_temp_shell, &m.design_temp_tube,
        &m.design_press_shell, &m.design_press_tube, &m.fluid_hot,         &m.fluid_cold,
        &m.flow_hot,           &m.flow_cold,         &m.oper_press_hot,    &m.oper_press_cold})
    index.fill(*v);
}

// After the single values, the two nozzle size lists are filled the same way.
void fill_construction(const RecordIndex& index, ExchangerModel& m) {
  for (KeyedValue* v : {&m.shell_id,
                        &m.shell_nps,
                        &m.kettle_id,
                        &m.kettle_nps,
                        &m.otl,
                        &m.tube_od,
                        &m.tube_wall,
                        &m.tube_length,
                        &m.tube_count,
                        &m.tube_passes,
                        &m.tube_pitch,
                        &m.tube_pattern,
                        &m.tube_type,
                        &m.tube_material,
                        &m.shell_material,
                        &m.baffle_type,
                        &m.baffle_cut,
                        &m.baffle_spacing,
                        &m.baffle_count,
                        &m.baffle_orientation,
                        &m.tubesheet_type,
                        &m.impingement,
                        &m.expansion_joint,
                        &m.shells_in_series,
                        &m.shells_in_parallel,
                        &m.tube_rows,
                        &m.fans_per_bay,
                        &m.bays,
                        &m.bundles,
                        &m.draft,
                        &m.tubes_per_bundle,
                        &m.passes_per_bundle})
    index.fill(*v);
  index.fill(m.shell_nozzle_sizes);
  index.fill(m.tube_nozzle_sizes);
}

}  // namespace

// The inside diameter wins over the pipe size; a blank or non-positive value falls through, and
// with neither present the result is 0.
double ExchangerModel::shell_diameter() const {
  for (const KeyedValue* v : {&shell_id, &shell_nps}) {
    if (v->number() > 0) return v->number();
  }
  return 0.0;
}

// Only an exact match with the tube code counts, so any other value is taken as the shell side.
bool ExchangerModel::hot_in_tubes() const { return hot_side.number() == code(hot_side::kTube); }

// Records must stay alive while this runs, because the index and the nozzle lists point into them.
ExchangerModel read_exchanger(const std::vector<Record>& records) {
  const RecordIndex index(records);
  ExchangerModel m;
  fill_conditions(index, m);
  fill_construction(index, m);
  // Each list pointer is null when the file has no such list record, and read_nozzle_tables
  // receives it that way.
  NozzleLists lists;
  lists.functions = index.list("NozFunctionA-O");
  lists.diameters = index.list("NozcylODA-O");
  lists.locations = index.list("NozLocA-O");
  lists.angles = index.list("NozOriAngA-O");
  lists.dome_types = index.list("NozDomType");
  lists.dome_locations = index.list("NozDomLoc");
  lists.dome_diameters = index.list("NozDomDia");
  lists.belt_widths = index.list("DistBeltCylWidth");
  m.tables = read_nozzle_tables(lists);
  return m;
}

}  // namespace qalt2morv::page
