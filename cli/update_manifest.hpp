// --update by content: the output folder keeps a manifest of what each file was made from, and
// a deck is converted again when any of it changed. Modification times are only a fast path.
#pragma once

#include <cstdint>
#include <future>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qalt2morv::cli {

// The manifests' names in an output folder: hidden, so no listing takes one for an output.
// Keyword files and report pages keep one each, so that both commands may write into the
// same folder without either forgetting what the other made.
inline constexpr const char* kManifestName = ".qalt2morv-manifest";
inline constexpr const char* kPageManifestName = ".qalt2morv-page-manifest";

// What one output file was made from, and what it was when written.
struct ManifestEntry {
  std::string deck;               // the deck's path as the batch named it
  std::uint64_t deck_size = 0;    // bytes
  std::string deck_hash;          // xxHash64 of its bytes, 16 hex digits
  std::int64_t deck_time = 0;     // modification time (the fast path), in the clock's units
  std::string options;            // what changes the bytes written: "keyword lf", "json", ...
  std::string version;            // the converter's version
  std::uint64_t output_size = 0;  // the output file's bytes
  std::string output_hash;        // xxHash64 of them
  std::int64_t output_time = 0;
  // What a listing of the outputs shows of this one without making it again (a page's row in
  // the index); empty for keyword files.
  std::vector<std::string> shown;
};

// Output path (as the batch writes it) -> entry.
using Manifest = std::map<std::string, ManifestEntry>;

// The xxHash64 of the file's bytes as 16 hex digits, and its size; false when it cannot
// be read.
bool hash_file(const std::string& path, std::uint64_t& size, std::string& hash);

// The file's modification time in the clock's units, or 0.
std::int64_t modification_time(const std::string& path);

// Reads the manifest `name` of folder; an absent or unreadable one is empty (every deck
// converts).
Manifest read_manifest(const std::string& folder, const char* name = kManifestName);

// The same read on a thread of its own (or at get(), when no thread can be had), for a batch
// that wants the manifest only at its end.
std::future<Manifest> read_manifest_meanwhile(const std::string& folder);

// Writes it through the one writer; "" or the cause.
std::string write_manifest(const std::string& folder, const Manifest& manifest,
                           const char* name = kManifestName);

// Sets and removes a batch's entries in the order of its decks, which is nearly the
// manifest's own: each lands beside the one before, so thousands of them need no search from
// the top (an entry out of that order still lands where it belongs).
class ManifestRecorder {
 public:
  explicit ManifestRecorder(Manifest& manifest) : manifest_(manifest), next_(manifest.begin()) {}
  void set(const std::string& key, ManifestEntry&& entry) {
    next_ = std::next(manifest_.insert_or_assign(next_, key, std::move(entry)));
  }
  void remove(const std::string& key) {
    const auto found = manifest_.find(key);
    if (found == manifest_.end()) return;
    if (found == next_) {
      next_ = manifest_.erase(found);
    } else {
      manifest_.erase(found);
    }
  }

 private:
  Manifest& manifest_;
  Manifest::iterator next_;
};

// True when output is up to date by the manifest: its entry names this deck with the same
// options and version, the deck's size and hash are the ones recorded (its time and size the
// same: no hashing), and the output is there with the size and hash recorded.
// key is the output's name in the manifest (its path under the folder).
bool up_to_date_by_manifest(const Manifest& manifest, const std::string& key,
                            const std::string& deck, const std::string& output,
                            const std::string& options, const std::string& version);

// The entry for an output just written from deck (written: its bytes); false when the deck
// cannot be read.
bool entry_for(const std::string& deck, const std::string& output, std::string_view written,
               const std::string& options, const std::string& version, ManifestEntry& entry);

// The same for a deck the batch read whole (deck_bytes, as they were at deck_time) into an
// output whose time the writer told (output_time): neither file is read or looked at again.
void entry_for_read_deck(const std::string& deck, std::string_view deck_bytes,
                         std::int64_t deck_time, std::string_view written, std::int64_t output_time,
                         const std::string& options, const std::string& version,
                         ManifestEntry& entry);

}  // namespace qalt2morv::cli
