// UTF-8 kept, other bytes escaped: the names in the command's outputs.
#include "shown_names.hpp"

#include "qalt2morv/keyword_reader.hpp"

namespace qalt2morv::cli {

namespace {

// utf8_sequence gives the length of the sequence starting at i, or 0 when no valid one starts
// there. Such a byte is escaped on its own and the scan moves one byte, so a stray 0xFF becomes
// \xff. Multi-byte sequences are always copied whole, even when controls are escaped.
std::string escaped(std::string_view bytes, bool controls) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = utf8_sequence(bytes, i);
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (n == 0) {
      append_byte_escape(out, b);
      ++i;
      continue;
    }
    // Only single-byte C0 controls and DEL are affected, for example 0x01 gives \x01 and LF gives
    // \n.
    if (controls && n == 1 && (b < 0x20 || b == 0x7F)) {
      if (b == '\n') {
        out += "\\n";
      } else if (b == '\r') {
        out += "\\r";
      } else if (b == '\t') {
        out += "\\t";
      } else {
        append_byte_escape(out, b);
      }
    } else {
      out.append(bytes.substr(i, n));
    }
    i += n;
  }
  return out;
}

}  // namespace

void append_byte_escape(std::string& out, unsigned char b) {
  out += "\\x";
  // The high nibble, then the low one: 0xE9 gives \xe9.
  out += "0123456789abcdef"[b >> 4];
  out += "0123456789abcdef"[b & 0xF];
}

std::string name_text(std::string_view bytes) { return escaped(bytes, false); }

std::string message_text(std::string_view bytes) {
  // Unlike the other two, this does not escape anything; it only converts text that is not UTF-8.
  return is_utf8(bytes) ? std::string(bytes) : keyword_text_as_utf8(bytes);
}

std::string one_line(std::string_view bytes) { return escaped(bytes, true); }

}  // namespace qalt2morv::cli
