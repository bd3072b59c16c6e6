// Units only where a rule of the conversion names them, numbers in their shortest form, and
// nozzle locations and angles in words.
#include "report/value_units.hpp"

#include <gtest/gtest.h>

#include <string>

#include "report/nozzle_schedule.hpp"

namespace qalt2morv::page {
namespace {

KeyedValue system(const char* code) {
  KeyedValue v("QALTUoM");
  v.value = code;
  return v;
}

TEST(UnitSuffix, NamesAUnitOnlyWhereARuleNamesIt) {
  const struct {
    Unit unit;
    const char* system;
    std::string suffix;
  } cases[] = {
      {Unit::diameter, "1.000000", " in"},
      {Unit::diameter, "2.000000", " mm"},
      {Unit::diameter, "3.000000", " mm"},     // nominal sizes are in millimetres in metric decks
      {Unit::tube_length, "1.000000", " in"},  // scaled from feet
      {Unit::tube_length, "2.000000", " mm"},  // scaled from metres
      {Unit::tube_length, "3.000000", " (metric units)"},  // left as the deck gives it
      {Unit::system, "1.000000", " (US customary units)"},
      {Unit::system, "2.000000", " (SI units)"},
      {Unit::percent, "1.000000", " %"},
      {Unit::degrees, "2.000000", "\xB0"},
      {Unit::none, "1.000000", ""},
      {Unit::diameter, "", ""},  // no unit system: no unit guessed
      {Unit::system, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unit_suffix(c.unit, system(c.system)), c.suffix)
        << static_cast<int>(c.unit) << " in system " << c.system;
  }
}

TEST(ShortestNumber, KeepsTheDigitsOfTheSinglePrecisionValue) {
  const struct {
    const char* written;
    const char* shown;
  } cases[] = {
      {"85.300003", "85.3"},         {"8.000000", "8"},       {"3.333333", "3.333333"},
      {"0.062500", "0.0625"},        {"203.199997", "203.2"}, {"-40.000000", "-40"},
      {"1234567.000000", "1234567"}, {"WATER", "WATER"},      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(shortest_number(c.written), c.shown) << c.written;
}

TEST(NozzleWords, SayWhereANozzleIsAndWhichWayItPoints) {
  EXPECT_EQ(location_words("2.000000"), "on the front head cylinder");
  EXPECT_EQ(location_words("9.000000"), "axial at the rear end");
  EXPECT_EQ(location_words("5.000000"), "middle of the shell");
  EXPECT_EQ(location_words("3.333333"), "along the shell, 17 % of its length from the front");
  EXPECT_EQ(location_words("7.500000"), "end of the shell (over the U-bends of a U-tube bundle)");
  EXPECT_EQ(angle_words(""), "on top");
  EXPECT_EQ(angle_words("90.000000"), "on the near side");
  EXPECT_EQ(angle_words("360.000000"), "axial, on a head cover");
  EXPECT_EQ(angle_words("45.000000"), "between the quarters");
}

}  // namespace
}  // namespace qalt2morv::page
