// UTF-8 kept, other bytes escaped: the names in the command's outputs.
#include "shown_names.hpp"

#include "json_records.hpp"

namespace qalt2morv::cli {

namespace {

void append_hex(std::string& out, unsigned char b) {
  out += "\\x";
  out += "0123456789abcdef"[b >> 4];
  out += "0123456789abcdef"[b & 0xF];
}

std::string escaped(std::string_view bytes, bool controls) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = utf8_sequence(bytes, i);
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (n == 0) {
      append_hex(out, b);
      ++i;
      continue;
    }
    if (controls && n == 1 && (b < 0x20 || b == 0x7F)) {
      if (b == '\n') {
        out += "\\n";
      } else if (b == '\r') {
        out += "\\r";
      } else if (b == '\t') {
        out += "\\t";
      } else {
        append_hex(out, b);
      }
    } else {
      out.append(bytes.substr(i, n));
    }
    i += n;
  }
  return out;
}

bool is_utf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = utf8_sequence(bytes, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace

std::size_t utf8_sequence(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) return 1;
  std::size_t n = 0;
  unsigned cp = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2, cp = b & 0x1Fu;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3, cp = b & 0x0Fu;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4, cp = b & 0x07u;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3Fu);
  }
  const bool shortest = n == 2 || (n == 3 && cp >= 0x800) || (n == 4 && cp >= 0x10000);
  return shortest && (cp < 0xD800 || (cp > 0xDFFF && cp <= 0x10FFFF)) ? n : 0;
}

std::string name_text(std::string_view bytes) { return escaped(bytes, false); }

std::string message_text(std::string_view bytes) {
  return is_utf8(bytes) ? std::string(bytes) : cp1252_to_utf8(bytes);
}

std::string one_line(std::string_view bytes) { return escaped(bytes, true); }

}  // namespace qalt2morv::cli
