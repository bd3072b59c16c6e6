// Adding a note to the conversion, for every phase: only when the caller asked for notes, so
// that the host's exported function, which never reads them, pays nothing for them.
#pragma once

#include <string>

#include "core/conversion_state.hpp"

namespace qalt2morv {

// Every kind of note is a warning but a default, which only says what the deck left out.
constexpr bool is_warning_kind(NoteKind kind) { return kind != NoteKind::default_value; }

// field names the value the note is about when it is not the one the line fills.
void add_note(ConversionState& s, NoteKind kind, int line, std::string found, std::string message,
              std::string field = {});

// The same note made empty for the caller to write its texts into, so that they are made in
// their place; null when the caller asked for no notes. Without note texts the caller writes
// only what later notes are compared with (a cut note's found).
Note* note_to_fill(ConversionState& s, NoteKind kind, int line);

// True when the caller is to make no texts for a note of kind on line: no notes are gathered,
// or they go out without texts and the note was added here as it is, line and kind alone.
bool noted_without_texts(ConversionState& s, NoteKind kind, int line);

// An unrecognised note, kept whether or not the caller asked for notes: its message is made
// from expected only when the notes are given out.
void add_unrecognised_note(ConversionState& s, int line, std::string found, std::string expected);

// A value as a note shows it: the shortest digits that give the same single-precision real.
std::string shown_value(float value);

// The same digits added to the end of a message that is being built.
void append_shown_value(std::string& text, float value);

// A whole number added to the end of a message that is being built.
void append_whole(std::string& text, long long number);

}  // namespace qalt2morv
