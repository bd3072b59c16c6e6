// The order the notes are given out in: by deck line, and the notes of one line in the order
// the conversion made them, however out of line order they were made (a default or a capped
// count is found after later lines were read).
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "library/conversion_notes.hpp"

namespace qalt2morv {
namespace {

struct OrderCase {
  const char* name;
  std::vector<int> lines;  // the deck line of each note, in the order they were made
};

TEST(NoteOrder, ByDeckLineAndOneLinesNotesAsMade) {
  const OrderCase cases[] = {
      {"no note", {}},
      {"one note", {40}},
      {"in order", {2, 40, 40, 231, 499}},
      {"a default found after later lines", {231, 232, 231, 233, 234, 231}},
      {"capped counts after the deck's last lines", {40, 499, 451, 452, 499, 451}},
      {"made backwards", {499, 300, 40, 40, 13, 1}},
      {"one line only", {40, 40, 40}},
      {"the short-deck note first, past every line", {154, 13, 19, 154}},
  };
  for (const OrderCase& c : cases) {
    std::vector<Note> notes(c.lines.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
      notes[i].line = c.lines[i];
      notes[i].kind = NoteKind::cut;
      notes[i].message = "note " + std::to_string(i);
    }
    std::vector<std::size_t> made(notes.size());
    std::iota(made.begin(), made.end(), std::size_t{0});
    std::stable_sort(made.begin(), made.end(),
                     [&](std::size_t a, std::size_t b) { return c.lines[a] < c.lines[b]; });

    const std::vector<ConversionNote> given = public_notes(notes);
    ASSERT_EQ(given.size(), made.size()) << c.name;
    for (std::size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(given[i].line, c.lines[made[i]]) << c.name << ", note " << i;
      EXPECT_EQ(given[i].message, "note " + std::to_string(made[i])) << c.name << ", note " << i;
    }
  }
}

}  // namespace
}  // namespace qalt2morv
