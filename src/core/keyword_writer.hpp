// The record writer: the only path by which anything reaches the keyword file. It owns the
// output text of one conversion and formats every record the host's import reads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/conversion_state.hpp"
#include "qalt2morv/line_ending.hpp"

namespace qalt2morv {

// The line end of a keyword file written on this platform ("\r\n" on Windows, where the host
// reads the file in text mode): lf or crlf, never platform.
LineEnding platform_line_end();

// Every record shape of the host's keyword format. The emission tables write four of them:
// put_real, put_int, put_text and put_real_list. The others (the _always scalars, the tagged,
// long and text lists, the untrimmed arrays, put_message and put_raw) belong to the format
// but no record list of this converter uses them; they are kept, with their tests, so that
// the writer covers the whole format, and each is marked "(no record list uses it)".
class KeywordWriter {
 public:
  explicit KeywordWriter(LineEnding line_end = LineEnding::lf);
  // One writer is one keyword file; its block holds text not yet in the file's text.
  KeywordWriter(const KeywordWriter&) = delete;
  KeywordWriter& operator=(const KeywordWriter&) = delete;

  // Scalars. put_real and put_int skip a value of 0; the _always forms write it.
  void put_real(std::string_view key, float value) {
    if (value != 0.0f) append_real(key, value);
  }
  void put_real_always(std::string_view key, float value);  // (no record list uses it)
  void put_int(std::string_view key, std::int32_t value);
  void put_int_always(std::string_view key, std::int32_t value);  // (no record list uses it)

  // A quoted text, skipped when its first character is a blank. The text ends at its length
  // or at its first zero byte; inch marks become "in" and the code page is converted.
  void put_text(std::string_view key, const char* text, std::size_t length);
  template <std::size_t N>
  void put_text(std::string_view key, const FixedText<N>& text) {
    put_text(key, text.data(), N);
  }

  // Trimmed lists: written up to the last present entry; nothing when none is present.
  void put_real_list(std::string_view key, std::span<const float> values);
  void put_real_tag_list(std::string_view key, std::span<const float> values,
                         std::span<const char> tags);  // (no record list uses it)
  void put_long_list(std::string_view key,
                     std::span<const std::int64_t> values);  // (no record list uses it)
  // count texts of width characters each, stored one after another.
  void put_text_list(std::string_view key, const char* texts, std::size_t width,
                     int count);  // (no record list uses it)

  // Untrimmed arrays: every entry written, zeros included; nothing when empty.
  void put_real_array(std::string_view key,
                      std::span<const float> values);  // (no record list uses it)
  void put_real_tag_array(std::string_view key, std::span<const float> values,
                          std::span<const char> tags);  // (no record list uses it)
  void put_int_array(std::string_view key,
                     std::span<const std::int32_t> values);  // (no record list uses it)

  // A message line; nothing when the severity is not 1 to 5.
  void put_message(int number, int severity, float real_a, std::int32_t int_a, float real_b,
                   std::int32_t int_b, std::int32_t int_c);  // (no record list uses it)

  // Text written unchanged, up to its terminating zero byte, with no line end added.
  void put_raw(const char* text);  // (no record list uses it)

  // Writes into buffer's storage from now on, its text dropped: a caller converting many
  // decks one after another hands back what take() gave it, and the text grows no more.
  void reuse_buffer(std::string&& buffer) {
    out_ = std::move(buffer);
    out_.clear();
    used_ = 0;
  }

  // The text written so far (not const: it first moves the block's text into it).
  const std::string& text() {
    flush();
    return out_;
  }
  std::string take() {
    flush();
    return std::move(out_);
  }

 private:
  // Records are formatted straight into a block of fixed size, which joins the text a block
  // at a time: one append to the string for a block's worth of records, not a few a record.
  static constexpr std::size_t kBlockSize = 2048;

  // Where the next n characters go (n at most kBlockSize); advance_to() then takes them.
  char* room(std::size_t n) {
    if (kBlockSize - used_ < n) flush();
    return block_.data() + used_;
  }
  void advance_to(const char* end) { used_ = static_cast<std::size_t>(end - block_.data()); }
  void flush();
  void write(std::string_view text);
  // Writes key and gives the room for then characters after it.
  char* put_key(std::string_view key, std::size_t then);
  char* put_line_end(char* p) const;
  void end_line();
  void append_real(std::string_view key, float value);
  void append_int(std::int64_t value);
  void append_list_header(std::string_view key, std::int64_t entries);
  void append_quoted(const char* text, std::size_t length);
  template <typename T, typename WriteEntry>
  void put_trimmed(std::string_view key, std::span<const T> values, WriteEntry write_entry);

  std::string out_;
  std::array<char, kBlockSize> block_;  // the text after out_'s, used_ characters of it
  std::size_t used_ = 0;
  LineEnding line_end_;
};

// Writes text at out with every double-quote character as the two letters "in" (3/4" becomes
// 3/4in); out has room for twice the text. Returns the end.
char* replace_inch_marks(char* out, std::string_view text);

// Writes the line put_message would write (line end "\n" included, zero-terminated) into
// buffer; returns the number of characters, or 0 (buffer untouched) for a severity outside
// 1 to 5. The buffer must hold at least kMessageBufferSize characters.
constexpr std::size_t kMessageBufferSize = 256;
std::size_t format_message(char* buffer, int number, int severity, float real_a, std::int32_t int_a,
                           float real_b, std::int32_t int_b, std::int32_t int_c);

// Copies into result the characters of text before its first pair of adjacent blanks, or its
// first n characters when it holds no such pair. No terminator is added; returns the count.
std::size_t text_before_double_blank(char* result, std::string_view text, std::size_t n);

}  // namespace qalt2morv
