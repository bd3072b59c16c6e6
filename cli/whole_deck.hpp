// A deck of a batch read whole before it is converted: the conversion and the manifest's hash
// take the same bytes, and the deck is opened and looked at once.
#pragma once

#include <cstdint>
#include <string>

#include "qalt2morv/output_file.hpp"

namespace qalt2morv::cli {

struct WholeDeck {
  std::string bytes;
  std::int64_t time = 0;  // modification time when it was opened, in the file clock's units
  FileStamp file;         // what the look at the open file said (known false where not asked)
};

// A file's modification time as the manifests keep it (in the units std::filesystem's clock
// counts): from its stamp when one is known, else by a look at path.
std::int64_t modification_time_of(const FileStamp& stamp, const std::string& path);

// Decks larger than this go the library's way, a chunk at a time.
inline constexpr std::uint64_t kWholeDeckLimit = std::uint64_t{16} << 20;

// Reads a plain file of at most kWholeDeckLimit bytes: one open, one look at its size and
// time, the reads, one close. False for anything else (missing, unreadable, empty, a folder,
// a FIFO, larger than the limit): the library's own reading then says what is wrong.
bool read_whole_deck(const std::string& path, WholeDeck& deck);

}  // namespace qalt2morv::cli
