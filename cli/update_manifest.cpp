// The manifest of an output folder: one line per output file, fields separated by tabs, paths
// with '%', tab, CR and LF percent-encoded; ten fields, then what a listing shows of it.
#include "update_manifest.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "qalt2morv/output_file.hpp"

namespace qalt2morv::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "qalt2morv manifest 1";

// FNV-1a, 64 bits.
struct Fnv1a {
  std::uint64_t h = 14695981039346656037ULL;
  void add(std::string_view bytes) {
    for (const char c : bytes) {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ULL;
    }
  }
  std::string hex() const {
    std::string text;
    for (int shift = 60; shift >= 0; shift -= 4) text += "0123456789abcdef"[(h >> shift) & 0xF];
    return text;
  }
};

std::string encoded(const std::string& s) {
  std::string out;
  for (const char c : s) {
    if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
      const auto b = static_cast<unsigned char>(c);
      out += '%';
      out += "0123456789ABCDEF"[b >> 4];
      out += "0123456789ABCDEF"[b & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string decoded(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && hex_digit(s[i + 1]) >= 0 && hex_digit(s[i + 2]) >= 0) {
      out += static_cast<char>(hex_digit(s[i + 1]) * 16 + hex_digit(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

bool same_file_as_recorded(const std::string& path, std::uint64_t size, const std::string& hash,
                           std::int64_t time) {
  std::error_code ec;
  const auto now_size = fs::file_size(path, ec);
  if (ec || now_size != size) return false;
  if (time != 0 && modification_time(path) == time) return true;  // the fast path
  std::uint64_t hashed_size = 0;
  std::string now_hash;
  return hash_file(path, hashed_size, now_hash) && hashed_size == size && now_hash == hash;
}

}  // namespace

bool hash_file(const std::string& path, std::uint64_t& size, std::string& hash) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  Fnv1a h;
  size = 0;
  char chunk[1 << 16];
  for (;;) {
    in.read(chunk, sizeof chunk);
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    h.add(std::string_view(chunk, got));
    size += got;
  }
  if (in.bad()) return false;
  hash = h.hex();
  return true;
}

std::int64_t modification_time(const std::string& path) {
  std::error_code ec;
  const auto t = fs::last_write_time(path, ec);
  if (ec) return 0;
  return static_cast<std::int64_t>(t.time_since_epoch().count());
}

Manifest read_manifest(const std::string& folder, const char* name) {
  Manifest manifest;
  std::ifstream in(fs::path(folder) / name, std::ios::binary);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return manifest;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = split_tabs(line);
    if (f.size() < 10) continue;
    try {
      ManifestEntry e{decoded(f[1]), std::stoull(f[2]), f[3], std::stoll(f[4]), decoded(f[5]),
                      decoded(f[6]), std::stoull(f[7]), f[8], std::stoll(f[9]), {}};
      for (std::size_t i = 10; i < f.size(); ++i) e.shown.push_back(decoded(f[i]));
      manifest[decoded(f[0])] = std::move(e);
    } catch (const std::exception&) {
      // A damaged line: that output converts again.
    }
  }
  return manifest;
}

std::string write_manifest(const std::string& folder, const Manifest& manifest, const char* name) {
  std::ostringstream out;
  out << kHeader << '\n';
  for (const auto& [output, e] : manifest) {
    out << encoded(output) << '\t' << encoded(e.deck) << '\t' << e.deck_size << '\t' << e.deck_hash
        << '\t' << e.deck_time << '\t' << encoded(e.options) << '\t' << encoded(e.version) << '\t'
        << e.output_size << '\t' << e.output_hash << '\t' << e.output_time;
    for (const std::string& field : e.shown) out << '\t' << encoded(field);
    out << '\n';
  }
  return write_output_file((fs::path(folder) / name).string(), out.str(), "manifest");
}

bool up_to_date_by_manifest(const Manifest& manifest, const std::string& key,
                            const std::string& deck, const std::string& output,
                            const std::string& options, const std::string& version) {
  const auto it = manifest.find(key);
  if (it == manifest.end()) return false;
  const ManifestEntry& e = it->second;
  if (e.deck != deck || e.options != options || e.version != version) return false;
  return same_file_as_recorded(deck, e.deck_size, e.deck_hash, e.deck_time) &&
         same_file_as_recorded(output, e.output_size, e.output_hash, e.output_time);
}

bool entry_for(const std::string& deck, const std::string& output, std::string_view written,
               const std::string& options, const std::string& version, ManifestEntry& entry) {
  entry.deck = deck;
  entry.options = options;
  entry.version = version;
  entry.deck_time = modification_time(deck);
  entry.output_time = modification_time(output);
  Fnv1a h;
  h.add(written);
  entry.output_size = written.size();
  entry.output_hash = h.hex();
  return hash_file(deck, entry.deck_size, entry.deck_hash);
}

}  // namespace qalt2morv::cli
