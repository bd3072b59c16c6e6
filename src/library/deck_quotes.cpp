// Deck lines quoted as they arrive: each keeps its first 90 columns and a flag for anything
// further right, so a line of any length costs its reading, not its size.
#include "qalt2morv/deck_quotes.hpp"

#include <fstream>
#include <memory>

#include "core/deck_format.hpp"

namespace qalt2morv {

namespace {

constexpr auto kColumnsRead = static_cast<std::size_t>(kDeckColumns);
constexpr auto kLinesRead = static_cast<std::size_t>(kDeckMaxLines);

class LineQuoter {
 public:
  // Takes the next bytes; false once 1000 lines are quoted.
  bool feed(std::string_view bytes) {
    for (const char c : bytes) {
      if (full()) return false;
      if (c == '\n') {
        end_line();
      } else {
        take(c);
      }
    }
    return !full();
  }

  // A last line without a line end counts when it holds anything.
  DeckQuotes finish() {
    if (column_ > 0 && !full()) end_line();
    return std::move(quotes_);
  }

 private:
  bool full() const { return quotes_.texts.size() >= kLinesRead; }

  void take(char c) {
    if (column_ < kColumnsRead) {
      text_ += c;
    } else if (c != ' ' && c != '\r') {
      longer_ = true;
    }
    ++column_;
  }

  void end_line() {
    // Trailing blanks go, and a carriage return at the end of a line that fits; inside a
    // longer line the columns are quoted as they stand.
    while (!text_.empty() && (text_.back() == ' ' || (!longer_ && text_.back() == '\r')))
      text_.pop_back();
    if (longer_) text_ += kLongerLineMark;
    quotes_.texts.push_back(std::move(text_));
    quotes_.longer.push_back(longer_);
    text_.clear();
    column_ = 0;
    longer_ = false;
  }

  DeckQuotes quotes_;
  std::string text_;
  std::size_t column_ = 0;
  bool longer_ = false;
};

}  // namespace

DeckQuotes quote_deck_lines(std::string_view deck_bytes) {
  LineQuoter quoter;
  quoter.feed(deck_bytes);
  return quoter.finish();
}

DeckQuotes quote_deck_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  LineQuoter quoter;
  constexpr std::size_t kChunk = 64 * 1024;
  const std::unique_ptr<char[]> chunk(new char[kChunk]);
  unsigned long long total = 0;
  while (total < kMaxDeckBytes) {
    in.read(chunk.get(), kChunk);
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0 || !quoter.feed(std::string_view(chunk.get(), got))) break;
    total += got;
  }
  return quoter.finish();
}

}  // namespace qalt2morv
