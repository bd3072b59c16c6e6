// The record writer: formats every record shape of the keyword file into one buffer, which
// the entry point writes to the file with a single write.
#include "core/keyword_writer.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/code_page.hpp"
#include "core/conversion_error.hpp"
#include "core/six_decimals.hpp"

namespace qalt2morv {

LineEnding platform_line_end() {
#if defined(_WIN32)
  return LineEnding::crlf;
#else
  return LineEnding::lf;
#endif
}

namespace {

// A text ends at its given length or at its first zero byte.
std::size_t text_length(const char* text, std::size_t length) {
  const void* nul = std::memchr(text, '\0', length);
  return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : length;
}

const char* severity_word(int severity) {
  switch (severity) {
    case 1:
      return "Warning";
    case 2:
      return "Limit";
    case 3:
      return "Error";
    case 4:
      return "Suggestion";
    case 5:
      return "Note";
    default:
      return nullptr;
  }
}

}  // namespace

KeywordWriter::KeywordWriter(LineEnding line_end)
    : line_end_(line_end == LineEnding::platform ? platform_line_end() : line_end) {
  out_.reserve(8192);
}

void KeywordWriter::flush() {
  out_.append(block_.data(), used_);
  used_ = 0;
}

void KeywordWriter::write(std::string_view text) {
  if (text.empty()) return;
  if (text.size() > kBlockSize - used_) {
    flush();
    if (text.size() > kBlockSize) {
      out_.append(text);
      return;
    }
  }
  std::memcpy(block_.data() + used_, text.data(), text.size());
  used_ += text.size();
}

char* KeywordWriter::put_line_end(char* p) const {
  if (line_end_ == LineEnding::crlf) *p++ = '\r';
  *p++ = '\n';
  return p;
}

void KeywordWriter::end_line() { advance_to(put_line_end(room(2))); }

namespace {

// Room for the longest line that follows a key: the comma, a number, its tail, a line end.
constexpr std::size_t kNumberLineRoom = 1 + kSixDecimalsMaxLength + 2 + 2;

char* put_two(char* p, char first, char second) {
  p[0] = first;
  p[1] = second;
  return p + 2;
}

[[noreturn]] void refuse_non_finite(std::string_view key) {
  throw NonFiniteValue(std::string(key));
}

// A value that is not finite would reach the host as nan or inf; it is never written.
void require_finite(std::string_view key, float value) {
  if (!std::isfinite(value)) [[unlikely]]
    refuse_non_finite(key);
}

char* put_digits(char* p, std::int64_t value) { return std::to_chars(p, p + 24, value).ptr; }

char* put_fixed(char* p, std::string_view key, float value) {
  require_finite(key, value);
  return write_six_decimals(p, value);
}

}  // namespace

void KeywordWriter::append_int(std::int64_t value) { advance_to(put_digits(room(24), value)); }

namespace {

// A key of up to 32 bytes (every key the host knows) copied as two pieces of one fixed size
// that overlap in the middle: the compiler makes each a load and a store, where a copy of a
// length known only now would call the library.
void copy_key(char* out, const char* key, std::size_t n) {
  if (n >= 16 && n <= 32) {
    std::memcpy(out, key, 16);
    std::memcpy(out + n - 16, key + n - 16, 16);
  } else if (n >= 8 && n < 16) {
    std::memcpy(out, key, 8);
    std::memcpy(out + n - 8, key + n - 8, 8);
  } else {
    std::memcpy(out, key, n);
  }
}

}  // namespace

char* KeywordWriter::put_key(std::string_view key, std::size_t then) {
  if (key.empty() || key.size() > kBlockSize - then) {
    write(key);
    return room(then);
  }
  char* const p = room(key.size() + then);
  copy_key(p, key.data(), key.size());
  return p + key.size();
}

void KeywordWriter::append_real(std::string_view key, float value) {
  require_finite(key, value);
  char* p = put_key(key, kNumberLineRoom);
  *p++ = ',';
  p = write_six_decimals(p, value);
  advance_to(put_line_end(put_two(p, ',', '0')));
}

void KeywordWriter::append_list_header(std::string_view key, std::int64_t entries) {
  char* p = put_two(put_key(key, 3 + 24 + 2), ',', '0');
  *p++ = ',';
  advance_to(put_line_end(put_digits(p, entries)));
}

void KeywordWriter::append_quoted(const char* text, std::size_t length) {
  // Inch marks become "in" so the quoted field cannot be broken by the text; then the text
  // goes from the deck's OEM code page to the host's ANSI one. A text longer than half a
  // block goes in pieces, each of which may double.
  constexpr std::size_t kPiece = kBlockSize / 2;
  const std::string_view whole(text, text_length(text, length));
  write("\"");
  for (std::size_t done = 0; done < whole.size(); done += kPiece) {
    char* const start = room(2 * kPiece);
    char* const end = replace_inch_marks(start, whole.substr(done, kPiece));
    oem_to_ansi_in_place(start, static_cast<std::size_t>(end - start));
    advance_to(end);
  }
  write("\"");
}

void KeywordWriter::put_real_always(std::string_view key, float value) { append_real(key, value); }

void KeywordWriter::put_int(std::string_view key, std::int32_t value) {
  if (value == 0) return;
  put_int_always(key, value);
}

void KeywordWriter::put_int_always(std::string_view key, std::int32_t value) {
  char* p = put_key(key, 1 + 24 + 2 + 2);
  *p++ = ',';
  p = put_digits(p, value);
  advance_to(put_line_end(put_two(p, ',', '0')));
}

void KeywordWriter::put_text(std::string_view key, const char* text, std::size_t length) {
  if (length == 0 || text[0] == ' ') return;
  write(key);
  write(",");
  append_quoted(text, length);
  write(",0");
  end_line();
}

namespace {

// Number of entries up to and including the last present one (0 when none is present).
template <typename T>
std::size_t present_prefix(std::span<const T> values) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] != T{0}) n = i + 1;  // a NaN is present, -0 is not
  }
  return n;
}

}  // namespace

// A trimmed list: header with the entries up to the last present one, absent entries before
// it as the zero line, present ones as write_entry writes them at the room it is given;
// every entry fits in kNumberLineRoom with its line end.
template <typename T, typename WriteEntry>
void KeywordWriter::put_trimmed(std::string_view key, std::span<const T> values,
                                WriteEntry write_entry) {
  const std::size_t n = present_prefix(values);
  if (n == 0) return;
  append_list_header(key, static_cast<std::int64_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    char* p = room(kNumberLineRoom);
    if (values[i] == T{0}) {
      p = put_two(p, ' ', ',');
      *p++ = ' ';
    } else {
      p = write_entry(p, i);
    }
    advance_to(put_line_end(p));
  }
}

void KeywordWriter::put_real_list(std::string_view key, std::span<const float> values) {
  put_trimmed(key, values, [&](char* p, std::size_t i) {
    return put_two(put_fixed(p, key, values[i]), ',', ' ');
  });
}

void KeywordWriter::put_real_tag_list(std::string_view key, std::span<const float> values,
                                      std::span<const char> tags) {
  put_trimmed(key, values, [&](char* p, std::size_t i) {
    return put_two(put_fixed(p, key, values[i]), ',', i < tags.size() ? tags[i] : ' ');
  });
}

void KeywordWriter::put_long_list(std::string_view key, std::span<const std::int64_t> values) {
  put_trimmed(key, values,
              [&](char* p, std::size_t i) { return put_two(put_digits(p, values[i]), ',', ' '); });
}

void KeywordWriter::put_text_list(std::string_view key, const char* texts, std::size_t width,
                                  int count) {
  std::size_t n = 0;
  for (int i = 0; i < count; ++i) {
    const char first = texts[static_cast<std::size_t>(i) * width];
    if (width > 0 && first != ' ' && first != '\0') n = static_cast<std::size_t>(i) + 1;
  }
  if (n == 0) return;
  append_list_header(key, static_cast<std::int64_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    append_quoted(texts + i * width, width);
    write(", ");
    end_line();
  }
}

void KeywordWriter::put_real_array(std::string_view key, std::span<const float> values) {
  if (values.empty()) return;
  append_list_header(key, static_cast<std::int64_t>(values.size()));
  for (const float v : values)
    advance_to(put_line_end(put_two(put_fixed(room(kNumberLineRoom), key, v), ',', ' ')));
}

void KeywordWriter::put_real_tag_array(std::string_view key, std::span<const float> values,
                                       std::span<const char> tags) {
  if (values.empty()) return;
  append_list_header(key, static_cast<std::int64_t>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) {
    char* p = put_fixed(room(kNumberLineRoom), key, values[i]);
    advance_to(put_line_end(put_two(p, ',', i < tags.size() ? tags[i] : ' ')));
  }
}

void KeywordWriter::put_int_array(std::string_view key, std::span<const std::int32_t> values) {
  if (values.empty()) return;
  append_list_header(key, static_cast<std::int64_t>(values.size()));
  for (const std::int32_t v : values) {
    append_int(v);
    write(", ");
    end_line();
  }
}

void KeywordWriter::put_message(int number, int severity, float real_a, std::int32_t int_a,
                                float real_b, std::int32_t int_b, std::int32_t int_c) {
  char buf[kMessageBufferSize];
  const std::size_t n = format_message(buf, number, severity, real_a, int_a, real_b, int_b, int_c);
  if (n == 0) return;
  // format_message ends the line with "\n"; this file's line end replaces it.
  write(std::string_view(buf, n - 1));
  end_line();
}

void KeywordWriter::put_raw(const char* text) {
  if (text != nullptr) write(text);
}

// Few texts hold an inch mark: the text between two marks goes in one copy.
char* replace_inch_marks(char* out, std::string_view text) {
  for (;;) {
    const std::size_t mark = text.find('"');
    const std::size_t plain = mark == std::string_view::npos ? text.size() : mark;
    if (plain != 0) std::memcpy(out, text.data(), plain);
    out += plain;
    if (mark == std::string_view::npos) return out;
    out = put_two(out, 'i', 'n');
    text.remove_prefix(mark + 1);
  }
}

std::size_t format_message(char* buffer, int number, int severity, float real_a, std::int32_t int_a,
                           float real_b, std::int32_t int_b, std::int32_t int_c) {
  const char* word = severity_word(severity);
  if (word == nullptr) return 0;
  if (!std::isfinite(real_a) || !std::isfinite(real_b)) throw NonFiniteValue("Message");
  char a[kSixDecimalsMaxLength + 1];
  char b[kSixDecimalsMaxLength + 1];
  *write_six_decimals(a, real_a) = '\0';
  *write_six_decimals(b, real_b) = '\0';
  // Integer c, the last argument, is printed second.
  const int n = std::snprintf(buffer, kMessageBufferSize, "Message,%s;%4d;%2d;%s;%2d;%s;%2d,0\n",
                              word, number, static_cast<int>(int_c), a, static_cast<int>(int_a), b,
                              static_cast<int>(int_b));
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

std::size_t text_before_double_blank(char* result, std::string_view text, std::size_t n) {
  const std::size_t pair = text.find("  ");
  const std::size_t count = pair != std::string_view::npos ? pair : std::min(n, text.size());
  std::memcpy(result, text.data(), count);
  return count;
}

}  // namespace qalt2morv
