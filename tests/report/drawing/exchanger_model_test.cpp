// The exchanger model against the keyword file it is read from: each value under its key as
// written, the first record of a key that the file writes twice, and the nozzle tables.
#include "report/drawing/exchanger_model.hpp"

#include <gtest/gtest.h>

#include <string>

#include "qalt2morv/keyword_reader.hpp"
#include "support/deck_builder.hpp"

namespace qalt2morv::page {
namespace {

using testing::build_deck;
using testing::convert_ok;

std::string first_value(const std::vector<Record>& records, const std::string& key) {
  for (const Record& r : records) {
    if (r.key == key) return r.value;
  }
  return {};
}

TEST(ExchangerModel, HoldsEachValueUnderItsKeyAsWritten) {
  const std::vector<Record> records = read_keyword_text(convert_ok(build_deck({{19, "AKT"},
                                                                               {39, "2"},
                                                                               {40, "0.75"},
                                                                               {451, "1"},
                                                                               {452, "2"},
                                                                               {55, "8"},
                                                                               {56, "12"},
                                                                               {53, "20"}})));
  const ExchangerModel m = read_exchanger(records);
  for (const KeyedValue* v : {&m.front_head, &m.shell_type, &m.rear_head, &m.tube_passes,
                              &m.tube_od, &m.tube_length, &m.unit_system}) {
    EXPECT_TRUE(v->present()) << v->key;
    EXPECT_EQ(v->value.written, first_value(records, std::string(v->key))) << v->key;
  }
  EXPECT_EQ(m.shell_type.number(), 6.0);  // K
  EXPECT_EQ(m.tube_passes.number(), 2.0);
  EXPECT_EQ(m.tube_od.number(), 0.75);
  EXPECT_EQ(m.tube_length.number(), 240.0);  // 20 ft as the mechanical block writes it, in inches
  EXPECT_FALSE(m.air_cooler());
  ASSERT_EQ(m.tables.nozzles.size(), 5u);  // inlet, two outlets, tube inlet and outlet
  EXPECT_EQ(m.tables.nozzles[1].location.number, 5.0);
  EXPECT_EQ(m.tables.nozzles[3].side, Side::tube);
  for (const Record& r : records) {
    if (r.key != "NozcylODA-O") continue;
    for (std::size_t i = 0; i < r.values.size(); ++i)
      EXPECT_EQ(m.tables.nozzles[i].diameter.written, r.values[i]) << i;
  }
}

TEST(ExchangerModel, OfAnEmptyFileHoldsNothing) {
  const ExchangerModel m = read_exchanger({});
  EXPECT_FALSE(m.shell_type.present());
  EXPECT_EQ(m.shell_diameter(), 0.0);
  EXPECT_FALSE(m.air_cooler());
  EXPECT_TRUE(m.tables.nozzles.empty());
}

}  // namespace
}  // namespace qalt2morv::page
