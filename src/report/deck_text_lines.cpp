// Deck lines for quoting: split at line feeds as the loader does, a carriage return before
// the feed and trailing blanks dropped.
#include "report/deck_text_lines.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "deck/deck_loader.hpp"
#include "deck/deck_words.hpp"
#include "deck/field_kinds.hpp"

namespace qalt2morv::page {

std::optional<std::string> read_deck_head(const std::string& path, unsigned long long byte_limit) {
  // A FIFO would make the open wait for a writer: the conversion's reading refuses it.
  std::error_code ec;
  const auto type = std::filesystem::status(path, ec).type();
  if (type == std::filesystem::file_type::fifo || type == std::filesystem::file_type::socket)
    return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head;
  std::array<char, 1 << 16> chunk{};
  std::size_t lines = 0, column = 0;
  unsigned long long total = 0;
  while (lines < kLinesQuoted) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (in.bad()) return std::nullopt;  // a folder, or a read error
    if (got == 0) break;
    for (std::size_t i = 0; i < got && lines < kLinesQuoted; ++i) {
      if (chunk[i] == '\n') {
        head += '\n';
        ++lines;
        column = 0;
      } else if (column++ <= kColumnsQuoted) {
        head += chunk[i];
      }
    }
    total += got;
    // A file that never ends (/dev/zero) or a line without end: no deck to quote.
    if (lines < kLinesQuoted && total > byte_limit) return std::nullopt;
  }
  return head;
}

std::vector<std::string> deck_text_lines(std::string_view deck_bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < deck_bytes.size() && lines.size() < kLinesQuoted) {
    const std::size_t feed = deck_bytes.find('\n', start);
    const std::size_t end = feed == std::string_view::npos ? deck_bytes.size() : feed;
    std::string_view whole = deck_bytes.substr(start, end - start);
    while (!whole.empty() && (whole.back() == ' ' || whole.back() == '\r')) whole.remove_suffix(1);
    std::string text(whole.substr(0, kColumnsQuoted));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    if (whole.size() > kColumnsQuoted) text += kLongerMark;
    lines.push_back(std::move(text));
    if (feed == std::string_view::npos) break;
    start = feed + 1;
  }
  return lines;
}

std::string_view deck_line_text(const std::vector<std::string>& lines, int line) {
  if (line < 1 || static_cast<std::size_t>(line) > lines.size()) return {};
  return lines[static_cast<std::size_t>(line) - 1];
}

std::string exchanger_letters(std::string_view deck_bytes) {
  auto s = std::make_unique<ConversionState>();
  deck::load_deck(*s, deck_bytes);
  Text40 word;
  deck::decode_text(*s, 19, word);
  const deck::TemaLetters t = deck::tema_letters(word);
  std::string letters;
  for (const char c : {t.front, t.shell, t.rear}) {
    if (c != ' ') letters += c;
  }
  return letters;
}

}  // namespace qalt2morv::page
