// qalt2morv C++ interface, for programs that link the library directly. No global state:
// conversions may run on several threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qalt2morv/line_ending.hpp"

namespace qalt2morv {

enum class Status : std::int32_t {
  ok = 0,                  // converted
  deck_unreadable = 1500,  // the deck is missing, a directory, or cannot be read
  deck_malformed = 1501,   // a deck field breaks its edit rule, or a value overflows
  output_failed = 1502,    // the keyword file cannot be opened or written
  internal_error = 1503,   // out of memory or another internal failure
};

// The fixed sentence for a status.
const char* status_text(Status status);

// What a note tells. Every kind but default_value is a warning: something in the deck was not
// used as written. default_value is information: a value the deck did not give.
enum class NoteKind : std::int32_t {
  unrecognised = 0,   // a word, letter or code not recognised; the code concerned stays 0
  not_a_deck = 1,     // the deck holds no line, or bytes no deck text holds
  short_deck = 2,     // the deck ends before line 499; later lines read empty or default
  cut = 3,            // text in columns the conversion does not read
  capped = 4,         // a value the rules limited; found holds the value given
  default_value = 5,  // a value the deck left at 0, replaced by its default rule
};

enum class NoteSeverity : std::int32_t { warning = 0, info = 1 };

// "unrecognised", "not_a_deck", "short_deck", "cut", "capped", "default".
const char* note_kind_name(NoteKind kind);
// "warning" or "info".
const char* note_severity_name(NoteSeverity severity);
NoteSeverity severity_of(NoteKind kind);

// What the deck held, lacked or held beyond what is read, by deck line. A note never changes
// the keyword file or the status.
struct ConversionNote {
  ConversionNote() = default;
  // The three members an unrecognised note always had, as before; the rest by name.
  ConversionNote(int line_, std::string found_, std::string expected_)
      : line(line_), found(std::move(found_)), expected(std::move(expected_)) {}

  int line = 0;          // deck line (for not_a_deck, the line of the first stray byte)
  std::string found;     // the text found, trailing blanks dropped; for cut, the text ignored
  std::string expected;  // what the line may hold (unrecognised notes), else empty
  NoteKind kind = NoteKind::unrecognised;
  NoteSeverity severity = NoteSeverity::warning;
  std::string field;    // the field the line fills, "shell_design_pressure"; may be empty
  std::string message;  // what happened, one sentence
  bool is_warning() const { return severity == NoteSeverity::warning; }
};

// Names of the temporary files keyword files are written under before they are renamed
// into place: the prefix, the writing process's id in lower-case hex, '-', then more. A file
// of this name is never a keyword file; once the process named in it has ended (it was
// killed), a tool converting into the folder again may remove it.
inline constexpr const char* kTemporaryFilePrefix = ".qalt2morv-tmp-";

struct ConvertOptions {
  LineEnding line_ending = LineEnding::platform;
  // A deck with a warning note is not converted: no keyword file (or text), withheld set,
  // and the warnings as the message. The status stays the conversion's own.
  bool strict = false;
  // False: the notes come all the same, in deck-line order, each with its line, kind and
  // severity, but with every text empty (found, expected, field, message), so that a caller
  // that only counts them pays for no words. A strict conversion words its message from the
  // warnings, so it gives their texts whatever this says.
  bool note_texts = true;
  // True: no more notes are looked for after the first warning is found, which is all a
  // caller needs to tell whether the deck warned; warning_count() is then 0 or at least 1,
  // not the count. The notes found until then come as note_texts says. A strict conversion
  // words its message from every warning, so it looks for them all whatever this says.
  bool notes_until_first_warning = false;
};

struct ConvertResult {
  Status status = Status::ok;
  std::string message;  // empty when converted; otherwise names the deck line and the cause
  int line = 0;         // deck line of a malformed field, 0 otherwise
  std::vector<ConversionNote> notes;  // in deck-line order
  bool withheld = false;  // strict: converted, but the deck has warnings, so nothing was written
  bool ok() const { return status == Status::ok && !withheld; }
  std::size_t warning_count() const {
    std::size_t n = 0;
    for (const ConversionNote& note : notes) n += note.is_warning() ? 1 : 0;
    return n;
  }
};

// Converts deck bytes in memory into keyword text in memory. keyword_text is replaced; it is
// left empty after a failure.
ConvertResult convert_text(std::string_view deck_bytes, std::string& keyword_text,
                           const ConvertOptions& options = {});

// Converts the deck file at deck_path into keyword text in memory.
ConvertResult convert_file_to_text(const std::string& deck_path, std::string& keyword_text,
                                   const ConvertOptions& options = {});

// Converts deck bytes in memory into the keyword file at output_path, under the same rules
// as convert_file.
ConvertResult convert_text_to_file(std::string_view deck_bytes, const std::string& output_path,
                                   const ConvertOptions& options = {});

// Converts the deck file at deck_path into the keyword file at output_path. An existing
// keyword file is replaced; after a failure no keyword file is left behind. The new one is
// written beside it under a temporary name (kTemporaryFilePrefix) and renamed into place
// when complete, so the path holds no keyword file or a whole one, even after a kill; a
// device such as /dev/null is written directly.
ConvertResult convert_file(const std::string& deck_path, const std::string& output_path,
                           const ConvertOptions& options = {});

}  // namespace qalt2morv
