// The manifest of an output folder: one line per output file, fields separated by tabs, paths
// with '%', tab, CR and LF percent-encoded; ten fields, then what a listing shows of it.
#include "update_manifest.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "content_hash.hpp"
#include "qalt2morv/output_file.hpp"

namespace qalt2morv::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "qalt2morv manifest 2";
// The first manifests hashed with FNV-1a: their entries still hold where a file's time and size
// are unchanged, but their hashes cannot be compared with today's.
constexpr const char* kFirstHeader = "qalt2morv manifest 1";

// The text with every '%', tab and line end as %XX; the runs between them appended whole.
void append_encoded(std::string& out, std::string_view s) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c != '%' && c != '\t' && c != '\n' && c != '\r') continue;
    out.append(s.data() + run, i - run);
    const auto b = static_cast<unsigned char>(c);
    out += '%';
    out += "0123456789ABCDEF"[b >> 4];
    out += "0123456789ABCDEF"[b & 0xF];
    run = i + 1;
  }
  out.append(s.data() + run, s.size() - run);
}

template <typename Number>
void append_number(std::string& out, Number n) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string decoded(std::string_view s) {
  if (s.find('%') == std::string_view::npos) return std::string(s);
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

// The tab-separated fields of a line, as views into it.
void split_tabs(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return;
    line.remove_prefix(tab + 1);
  }
}

// A whole field of digits (a sign for the times); anything else makes the line damaged.
template <typename Number>
bool read_number(std::string_view field, Number& n) {
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), n);
  return ec == std::errc() && end == field.data() + field.size();
}

// In blocks: a stream iterator would take the file a character at a time.
std::string whole_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text;
  char block[1 << 16];
  while (in.read(block, sizeof block) || in.gcount() > 0)
    text.append(block, static_cast<std::size_t>(in.gcount()));
  return text;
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
  ContentHash h;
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
  const std::string text = whole_file(fs::path(folder) / name);
  std::string_view rest(text);
  const auto next_line = [&rest] {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return line;
  };
  const std::string_view header = next_line();
  if (header != kHeader && header != kFirstHeader) return manifest;
  const bool comparable_hashes = header == kHeader;
  std::vector<std::string_view> f;
  while (!rest.empty()) {
    split_tabs(next_line(), f);
    ManifestEntry e;
    // A damaged line: that output converts again.
    if (f.size() < 10 || !read_number(f[2], e.deck_size) || !read_number(f[4], e.deck_time) ||
        !read_number(f[7], e.output_size) || !read_number(f[9], e.output_time))
      continue;
    e.deck = decoded(f[1]);
    e.options = decoded(f[5]);
    e.version = decoded(f[6]);
    if (comparable_hashes) {
      e.deck_hash = f[3];
      e.output_hash = f[8];
    }
    for (std::size_t i = 10; i < f.size(); ++i) e.shown.push_back(decoded(f[i]));
    // The lines were written in order: each goes in at the end, without a search.
    manifest.insert_or_assign(manifest.end(), decoded(f[0]), std::move(e));
  }
  return manifest;
}

std::future<Manifest> read_manifest_meanwhile(const std::string& folder) {
  const auto read = [folder] { return read_manifest(folder); };
  try {
    return std::async(std::launch::async, read);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, read);
  }
}

std::string write_manifest(const std::string& folder, const Manifest& manifest, const char* name) {
  std::string out;
  // An entry of a keyword file takes about 150 bytes: thousands are not moved again and again.
  out.reserve(64 + manifest.size() * 160);
  out += kHeader;
  out += '\n';
  for (const auto& [output, e] : manifest) {
    append_encoded(out, output);
    out += '\t';
    append_encoded(out, e.deck);
    out += '\t';
    append_number(out, e.deck_size);
    out += '\t';
    out += e.deck_hash;
    out += '\t';
    append_number(out, e.deck_time);
    out += '\t';
    append_encoded(out, e.options);
    out += '\t';
    append_encoded(out, e.version);
    out += '\t';
    append_number(out, e.output_size);
    out += '\t';
    out += e.output_hash;
    out += '\t';
    append_number(out, e.output_time);
    for (const std::string& field : e.shown) {
      out += '\t';
      append_encoded(out, field);
    }
    out += '\n';
  }
  return write_output_file((fs::path(folder) / name).string(), out, "manifest");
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
  entry.output_size = written.size();
  entry.output_hash = content_hash_hex(written);
  return hash_file(deck, entry.deck_size, entry.deck_hash);
}

void entry_for_read_deck(const std::string& deck, std::string_view deck_bytes,
                         std::int64_t deck_time, std::string_view written, std::int64_t output_time,
                         const std::string& options, const std::string& version,
                         ManifestEntry& entry) {
  entry.deck = deck;
  entry.options = options;
  entry.version = version;
  entry.deck_time = deck_time;
  entry.output_time = output_time;
  entry.deck_size = deck_bytes.size();
  entry.deck_hash = content_hash_hex(deck_bytes);
  entry.output_size = written.size();
  entry.output_hash = content_hash_hex(written);
}

}  // namespace qalt2morv::cli
