// The diff page: both drawings, the changed nozzles and belts marked by their slots, the deck
// lines and changes as rows, and every text escaped.
#include "qalt2morv/diff_page.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "qalt2morv/diff.hpp"
#include "support/test_files.hpp"

namespace qalt2morv {
namespace {

// Tests that build_diff_page turns a diff of two texts into one HTML page, checked by searching
// and counting pieces of that page. Each test diffs an example deck or keyword text against an
// edited copy with diff_texts, then looks for the drawings, the slot and dome highlighting rules,
// the line rows, the change rows and the escaped text. count_of also counts overlapping matches,
// because each search restarts one character past the previous hit.
std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Rebuilds the deck line by line, counting lines from 1, and swaps in text at line `line`; every
// line comes out ending in a newline, and a line number past the end leaves the deck as it was.
std::string with_line(const std::string& deck, int line, const std::string& text) {
  std::string out;
  std::size_t start = 0;
  for (int k = 1; start < deck.size(); ++k) {
    const std::size_t feed = deck.find('\n', start);
    const std::size_t end = feed == std::string::npos ? deck.size() : feed;
    out += (k == line ? text : deck.substr(start, end - start)) + '\n';
    start = end + 1;
  }
  return out;
}

TEST(DiffPage, TwoDecksSideBySideWithTheChangedNozzleMarked) {
  const std::string a =
      testing::read_file(std::filesystem::path(QALT2MORV_EXAMPLES_DIR) / "aes_crude_preheat.deck");
  // Two deck lines change, 231 and 55, which is why exactly two data-line rows are expected below.
  const std::string b = with_line(with_line(a, 231, "250.0"), 55, "11.938");
  const Diff d = diff_texts({a}, {b});
  ASSERT_TRUE(d.ok());
  const std::string html = build_diff_page(d, "E-101.deck", "E-101 rev B.deck");
  // One drawing per side; the title id used on a page with a single drawing must not appear.
  EXPECT_EQ(count_of(html, "<svg"), 2u);
  EXPECT_EQ(count_of(html, "id=\"side-a-drawing-title\""), 1u);
  EXPECT_EQ(count_of(html, "id=\"drawing-title\""), 0u);
  // Slot A's nominal diameter changed (NozcylODA-O): marked in both drawings, nothing else.
  EXPECT_NE(html.find(".sides [data-slot=\"A\"] { filter"), std::string::npos);
  EXPECT_EQ(count_of(html, ".sides [data-"), 1u);
  EXPECT_EQ(count_of(html, "<tr data-line="), 2u);
  EXPECT_NE(
      html.find("<tr data-line=\"231\"><td>231</td><td class=\"field\">shell_design_pressure"),
      std::string::npos);
  EXPECT_EQ(count_of(html, "<tr class=\"changed\""), d.changes.size());
  EXPECT_NE(html.find("data-records=\"4\""), std::string::npos);
}

TEST(DiffPage, ChangedBeltIsMarkedByItsDome) {
  // A keyword text with two domes per record; only the second dome's diameter differs (30 to 32),
  // so only dome B is marked.
  const std::string a =
      "NozDomType,0,2\n4.000000, \n4.000000, \nNozDomDia,0,2\n30.000000, \n30.000000, \n";
  const std::string b =
      "NozDomType,0,2\n4.000000, \n4.000000, \nNozDomDia,0,2\n30.000000, \n32.000000, \n";
  const std::string html = build_diff_page(diff_texts({a}, {b}), "a.kw", "b.kw");
  EXPECT_NE(html.find(".sides [data-dome=\"B\"] { filter"), std::string::npos);
  EXPECT_EQ(count_of(html, ".sides [data-"), 1u);
}

TEST(DiffPage, TextsAreEscaped) {
  // The lone byte 0xC9 is expected back as the UTF-8 pair C3 89, next to the escaped markup
  // characters.
  const std::string a = "FluidNamHS,\"<b>&CAF\xC9\",0\n";
  const std::string b = "FluidNamHS,\"WATER\",0\n";
  const std::string html = build_diff_page(diff_texts({a}, {b}), "<a>.kw", "b.kw");
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(html.find("<a>"), std::string::npos);
  EXPECT_NE(html.find("&lt;b&gt;&amp;CAF\xC3\x89"), std::string::npos);
  EXPECT_NE(html.find("&lt;a&gt;.kw"), std::string::npos);
  EXPECT_NE(html.find("<tr class=\"changed\" data-key=\"FluidNamHS\""), std::string::npos);
}

TEST(DiffPage, AFailingDeckHasNoDrawing) {
  const std::string a =
      testing::read_file(std::filesystem::path(QALT2MORV_EXAMPLES_DIR) / "aes_crude_preheat.deck");
  const Diff d = diff_texts({a}, {with_line(a, 55, "1.2.3")});
  ASSERT_FALSE(d.ok());
  const std::string html = build_diff_page(d, "a.deck", "b.deck");
  EXPECT_EQ(count_of(html, "<svg"), 1u);
  EXPECT_NE(html.find("line 55"), std::string::npos);
}

}  // namespace
}  // namespace qalt2morv
