// A deck from a stream: the deck file reader's bound (the end of the 1000th line, at most
// kMaxDeckBytes before it), with the line splitter telling when the loader has what it needs;
// of each line only what the loader reads is kept, so memory stays small whatever comes.
#include "qalt2morv/deck_stream.hpp"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/conversion_state.hpp"
#include "deck/deck_file.hpp"
#include "deck/deck_loader.hpp"

namespace qalt2morv {

namespace {

// The deck columns the loader reads, and one more.
constexpr std::size_t kKeptColumns = static_cast<std::size_t>(kDeckColumns) + 1;

}  // namespace

std::string read_deck_stream(std::istream& in, std::string_view name, std::string& deck_bytes) {
  deck_bytes.clear();
  const auto store = std::make_unique<ConversionState>();
  deck::LineSplitter splitter(*store);
  constexpr std::size_t kChunk = 64 * 1024;
  std::unique_ptr<char[]> buffer(new char[kChunk]);
  unsigned long long total = 0;
  std::size_t column = 0;  // bytes of the current line so far
  for (;;) {
    in.read(buffer.get(), kChunk);
    const auto n = static_cast<std::size_t>(in.gcount());
    if (n == 0) break;
    const bool more = splitter.feed(buffer.get(), n);
    // Kept of each line: the columns the loader reads and one more, so that a carriage
    // return in column 90 stays one that no line feed follows; the loader skips the rest.
    for (const char *p = buffer.get(), *end = p + n; p < end;) {
      const char* feed =
          static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      const char* stop = feed != nullptr ? feed : end;
      const auto length = static_cast<std::size_t>(stop - p);
      if (column < kKeptColumns) deck_bytes.append(p, std::min(length, kKeptColumns - column));
      column += length;
      if (feed == nullptr) break;
      deck_bytes += '\n';
      column = 0;
      p = feed + 1;
    }
    if (!more) return {};  // 1000 lines: the rest is not needed
    total += n;
    if (total > kMaxDeckBytes) {
      deck_bytes.clear();
      return std::string(name) + ": no end of the 1000th line within the first 1 GiB";
    }
  }
  if (in.bad()) {
    deck_bytes.clear();
    return std::string(name) + ": cannot read the deck";
  }
  return {};
}

}  // namespace qalt2morv
