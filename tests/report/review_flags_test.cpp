// Each review rule on a model made to fire it, and the near misses that must not: the rules
// compare the codes exactly, so a flag names what the keyword file carries.
#include "report/review_flags.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_table.hpp"

namespace qalt2morv::page {
namespace {

// A nozzle as the lists write it: function, location, angle ("" for a blank entry).
struct Slot {
  const char* function;
  const char* location;
  const char* angle;
};

// Builds a model from slots in list order, lettering nozzles A, B, C and so on, all with size
// "6.000000" and shell type "1.000000". Each nozzle is pushed as Side::shell and assign_sides then
// runs over the whole list, so the cases see whatever sides it assigns.
ExchangerModel model(const std::vector<Slot>& slots) {
  ExchangerModel m;
  m.shell_type.value = "1.000000";
  char slot = 'A';
  for (const Slot& s : slots)
    m.tables.nozzles.push_back({slot++, s.function, "6.000000", s.location, s.angle, Side::shell});
  assign_sides(m.tables.nozzles);
  return m;
}

// An E shell with a two-pass-like tube side: inlet and outlet on the front head.
const std::vector<Slot> kPlain = {{"1.000000", "3.000000", "180.000000"},
                                  {"2.000000", "7.000000", ""},
                                  {"1.000000", "2.000000", "180.000000"},
                                  {"2.000000", "2.000000", ""}};

// One parameter row; name feeds both the generated test name and PrintTo, and type_as_written goes
// to review_flags apart from the model.
struct FlagCase {
  std::string name;
  ExchangerModel model;
  std::string type_as_written;
  std::vector<std::string> rules;  // the rules expected to fire, in order
};

// Makes a failing case print only its name rather than the raw bytes of the struct.
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

// Takes the model by value, so a built model can be wrapped inline and returned with its pass
// count changed.
ExchangerModel with_passes(ExchangerModel m, const char* passes) {
  m.tube_passes.value = passes;
  return m;
}

// Same layout as kPlain except the second nozzle sits at location "5.000000" with the given angle,
// under shell type "6.000000". An angle of "180.000000" is expected to fire
// kettle-vapour-outlet-at-bottom, while a blank angle is expected to fire nothing.
ExchangerModel kettle(const char* outlet_angle) {
  ExchangerModel m = model({{"1.000000", "3.000000", "180.000000"},
                            {"2.000000", "5.000000", outlet_angle},
                            {"1.000000", "2.000000", "180.000000"},
                            {"2.000000", "2.000000", ""}});
  m.shell_type.value = "6.000000";
  return m;
}

// Pairs an outer tube limit with a shell diameter. "24.500000" against "24.000000" fires
// otl-beyond-shell, and equal values do not, so the rule needs strictly greater.
ExchangerModel with_otl(const char* otl, const char* shell_id) {
  ExchangerModel m = model(kPlain);
  m.otl.value = otl;
  m.shell_id.value = shell_id;
  return m;
}

// Only the two location-2 nozzles from kPlain remain, plus two shell size entries. The "" case
// expects no flag, so blank written sizes must not count as sizes.
ExchangerModel tube_side_only_with_shell_sizes(const char* size) {
  ExchangerModel m = model({{"1.000000", "2.000000", "180.000000"}, {"2.000000", "2.000000", ""}});
  m.shell_nozzle_sizes.entries = {WrittenNumber(size), WrittenNumber(size)};
  return m;
}

// Adds dome 'A' at the given location. Setting tube_rows is the only thing that turns the model
// into an air cooler here.
ExchangerModel with_belt(const char* location, bool air_cooler) {
  ExchangerModel m = model(kPlain);
  m.tables.domes.push_back({'A', location, "42.000000", "12.000000"});
  if (air_cooler) m.tube_rows.value = "4.000000";
  return m;
}

ExchangerModel on_air_cooler(ExchangerModel m) {
  m.tube_rows.value = "4.000000";
  return m;
}

class ReviewRules : public ::testing::TestWithParam<FlagCase> {};

// Collects rule names in firing order and requires every flag to carry non-empty says and keys
// text.
TEST_P(ReviewRules, FireOnTheirCaseAndOnNoNearMiss) {
  std::vector<std::string> fired;
  for (const ReviewFlag& f : review_flags(GetParam().model, GetParam().type_as_written)) {
    fired.emplace_back(f.rule);
    EXPECT_FALSE(f.says.empty());
    EXPECT_FALSE(f.keys.empty());
  }
  // Compares whole vectors, so order and repeats matter: BeltOnAnAirCooler needs
  // shell-nozzles-on-air-cooler before belt-without-place.
  EXPECT_EQ(fired, GetParam().rules);
}

// Each firing case sits beside a near miss: one pass instead of four, an equal OTL, a blank kettle
// angle and blank sizes are all expected to stay silent. "  AQS" still flags after its leading
// blanks, while "AJ21S" does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewRules,
    ::testing::Values(
        FlagCase{"PlainExchangerFiresNone", with_passes(model(kPlain), "2.000000"), "AES", {}},
        FlagCase{"AxialLocationWithARadialAngle",
                 model({{"1.000000", "3.000000", ""},
                        {"1.000000", "1.000000", "180.000000"},
                        {"2.000000", "9.000000", "360.000000"}}),
                 "AES",
                 {"axial-location-radial-angle"}},
        FlagCase{"AxialLocationWithABlankAngleIsOnTop",
                 model({{"1.000000", "9.000000", ""}}),
                 "AES",
                 {"axial-location-radial-angle"}},
        FlagCase{"EvenPassesWithNozzlesAtOppositeEnds",
                 with_passes(model({{"1.000000", "2.000000", "180.000000"},
                                    {"2.000000", "8.000000", ""}}),
                             "4.000000"),
                 "AES",
                 {"even-passes-opposite-ends"}},
        FlagCase{"OddPassesWithNozzlesAtOppositeEnds",
                 with_passes(model({{"1.000000", "2.000000", "180.000000"},
                                    {"2.000000", "8.000000", ""}}),
                             "1.000000"),
                 "AES",
                 {}},
        FlagCase{"OuterTubeLimitBeyondTheShell",
                 with_otl("24.500000", "24.000000"),
                 "AES",
                 {"otl-beyond-shell"}},
        FlagCase{"OuterTubeLimitEqualToTheShell", with_otl("24.000000", "24.000000"), "AES", {}},
        FlagCase{"KettleVapourOutletAtTheBottom",
                 kettle("180.000000"),
                 "BKU",
                 {"kettle-vapour-outlet-at-bottom"}},
        FlagCase{"KettleVapourOutletOnTop", kettle(""), "BKU", {}},
        FlagCase{"ShellSizesWithoutShellNozzles",
                 tube_side_only_with_shell_sizes("8.000000"),
                 "AES",
                 {"shell-sizes-without-shell-nozzles"}},
        FlagCase{"NoShellSizesNoShellNozzles", tube_side_only_with_shell_sizes(""), "AES", {}},
        FlagCase{"BeltWithoutLocation", with_belt("", false), "AES", {"belt-without-place"}},
        FlagCase{"BeltOnAnAirCooler",
                 with_belt("3.000000", true),
                 "",
                 {"shell-nozzles-on-air-cooler", "belt-without-place"}},
        FlagCase{"ShellNozzlesOnAnAirCooler",
                 on_air_cooler(model(kPlain)),
                 "AFS",
                 {"shell-nozzles-on-air-cooler"}},
        FlagCase{"AirCoolerWithHeaderNozzlesOnly",
                 on_air_cooler(model({{"1.000000", "2.000000", "180.000000"},
                                      {"2.000000", "8.000000", ""}})),
                 "",
                 {}},
        FlagCase{"BeltWithALocation", with_belt("3.000000", false), "AES", {}},
        FlagCase{"ShellLetterOutsideTema", model(kPlain), "AQS", {"shell-letter-read-as-another"}},
        FlagCase{"ShellLetterAfterLeadingBlanks",
                 model(kPlain),
                 "  AQS",
                 {"shell-letter-read-as-another"}},
        FlagCase{"JShellWithDigits", model(kPlain), "AJ21S", {}}),
    testing::CaseName());

// Checks the registry rather than any model: every rule states what it checks, and no name appears
// twice.
TEST(ReviewRules, EachRuleIsNamedOnceWithWhatItChecks) {
  std::vector<std::string_view> names;
  for (const ReviewRule& r : review_rules()) {
    EXPECT_FALSE(r.checks.empty()) << r.name;
    // Compares the new name against every earlier one, so a duplicate anywhere in the list fails.
    for (const std::string_view n : names) EXPECT_NE(n, r.name);
    names.push_back(r.name);
  }
  // Eight matches the distinct rule names the parameter cases expect, from
  // axial-location-radial-angle through shell-letter-read-as-another.
  EXPECT_EQ(names.size(), 8u);
}

}  // namespace
}  // namespace qalt2morv::page
