// Lines are taken as the loader splits them, before deck line 1's normalisation, which is
// how the explanation varies them: a line behind a record is then a line of this list.
#include "library/diff_deck_lines.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/conversion_state.hpp"
#include "deck/deck_loader.hpp"
#include "deck/field_kinds.hpp"
#include "qalt2morv/deck_layout.hpp"
#include "qalt2morv/deck_quotes.hpp"

namespace qalt2morv {
namespace {

std::unique_ptr<ConversionState> split_lines(std::string_view deck) {
  auto s = std::make_unique<ConversionState>();
  deck::LineSplitter splitter(*s);
  splitter.feed(deck.data(), deck.size());
  splitter.finish();
  return s;
}

std::optional<std::string> line_text(const ConversionState& s, int line) {
  if (!deck::has_line(s, line)) return std::nullopt;
  const DeckLine& stored = deck::line_of(s, line);
  std::string text(stored.begin(), stored.end());
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A changed line is shown as the loader reads it, with the mark (code page 1252, as the text)
// where the line held more than the columns read. Lines alike within those columns are no
// change, however they go on.
void mark_longer(std::optional<std::string>& text, const std::vector<bool>& longer, int line) {
  const auto index = static_cast<std::size_t>(line - 1);
  if (text && index < longer.size() && longer[index]) *text += kLongerLineMarkCp1252;
}

}  // namespace

std::vector<DeckLineChange> compare_deck_lines(std::string_view deck_a, std::string_view deck_b) {
  const auto a = split_lines(deck_a);
  const auto b = split_lines(deck_b);
  const std::vector<bool> longer_a = quote_deck_lines(deck_a).longer;
  const std::vector<bool> longer_b = quote_deck_lines(deck_b).longer;
  std::vector<DeckLineChange> changes;
  for (int line = 1; line <= std::max(a->line_count, b->line_count); ++line) {
    std::optional<std::string> text_a = line_text(*a, line);
    std::optional<std::string> text_b = line_text(*b, line);
    if (text_a == text_b) continue;
    mark_longer(text_a, longer_a, line);
    mark_longer(text_b, longer_b, line);
    const DeckLineField* field = deck_line_field(line);
    changes.push_back({line, field ? std::string(field->name) : std::string(), std::move(text_a),
                       std::move(text_b)});
  }
  return changes;
}

}  // namespace qalt2morv
