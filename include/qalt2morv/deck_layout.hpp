// The deck layout as the conversion reads it: for every deck line it reads, the field kind,
// the columns and the name of the field it fills. Built from the conversion's own steps.
#pragma once

#include <cstddef>
#include <string_view>

namespace qalt2morv {

struct DeckLineField {
  int line = 0;
  std::string_view kind;         // "real", "integer", "text of 40 columns", "tolerant real", ...
  std::string_view columns;      // the columns read, "1-11"
  std::string_view name;         // the field the line fills, "shell_inlet_temperature"
  bool feeds_no_record = false;  // read (and checked), but no record carries it
  std::string_view also_fills;   // a second field read from the same line, or empty
  // When the line gives no value: the rule that puts one in and the lines it reads ("when 0:
  // from shell_inlet_pressure, line 133"); empty for a line without a default.
  std::string_view default_from;
};

// The deck lines the conversion reads, as a range of entries (the header keeps to C++17, so
// this stands where std::span would).
class DeckLayoutEntries {
 public:
  constexpr DeckLayoutEntries(const DeckLineField* first, std::size_t count)
      : first_(first), count_(count) {}
  constexpr const DeckLineField* begin() const { return first_; }
  constexpr const DeckLineField* end() const { return first_ + count_; }
  constexpr const DeckLineField* data() const { return first_; }
  constexpr std::size_t size() const { return count_; }
  constexpr bool empty() const { return count_ == 0; }
  constexpr const DeckLineField& operator[](std::size_t i) const { return first_[i]; }

 private:
  const DeckLineField* first_;
  std::size_t count_;
};

// Every deck line the conversion reads, ascending, one entry per line.
DeckLayoutEntries deck_layout();

// The entry of deck line `line`, or nullptr for a line the conversion does not read.
const DeckLineField* deck_line_field(int line);

// "shell_inlet_temperature", or "reserved_41, feeds no record"; empty for a line not read.
std::string_view deck_line_label(int line);

}  // namespace qalt2morv
