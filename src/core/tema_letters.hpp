// The TEMA letters of an exchanger type (deck line 19: front head, shell, rear head), each with
// the host code it gives and the part it names. The deck decoder reads letters by these
// tables, its notes list them, and the drawing's captions name the parts from them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/host_codes.hpp"

namespace qalt2morv {

struct TemaLetter {
  char letter;
  float code;
  std::string_view part;
};

inline constexpr TemaLetter kFrontHeadLetters[] = {
    {'A', front_head::kA, "channel with a flat cover"},
    {'B', front_head::kB, "bonnet"},
    {'C', front_head::kC, "channel integral with the tubesheet"},
    {'N', front_head::kN, "channel integral, fixed bundle"},
    {'D', front_head::kD, "high-pressure closure"}};
// The deck program writes L for a one-pass shell too; it reads as E.
inline constexpr TemaLetter kShellLetters[] = {{'E', shell_type::kE, "one-pass shell"},
                                               {'L', shell_type::kE, "one-pass shell"},
                                               {'F', shell_type::kF, "two-pass shell"},
                                               {'G', shell_type::kG, "split flow"},
                                               {'H', shell_type::kH, "double split flow"},
                                               {'J', shell_type::kJ, "divided flow"},
                                               {'K', shell_type::kK, "kettle"},
                                               {'X', shell_type::kX, "cross flow"}};
inline constexpr TemaLetter kRearHeadLetters[] = {
    {'L', rear_head::kL, "fixed tubesheet, flat cover"},
    {'M', rear_head::kM, "fixed tubesheet, bonnet"},
    {'N', rear_head::kN, "fixed tubesheet, integral"},
    {'P', rear_head::kP, "outside-packed floating head"},
    {'S', rear_head::kS, "floating head with backing device"},
    {'T', rear_head::kT, "pull-through floating head"},
    {'U', rear_head::kU, "U-tube bundle"},
    {'W', rear_head::kW, "externally sealed floating tubesheet"}};

// The entry of a letter, or null.
constexpr const TemaLetter* find_tema_letter(char letter, std::span<const TemaLetter> letters) {
  for (const TemaLetter& l : letters) {
    if (l.letter == letter) return &l;
  }
  return nullptr;
}

// The first entry giving a code (E before L), or null.
constexpr const TemaLetter* find_tema_code(float code, std::span<const TemaLetter> letters) {
  for (const TemaLetter& l : letters) {
    if (l.code == code) return &l;
  }
  return nullptr;
}

// "A, B, C, N or D": the letters as a note lists them.
inline std::string tema_letter_choices(std::span<const TemaLetter> letters) {
  std::string text;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (i > 0) text += i + 1 == letters.size() ? " or " : ", ";
    text += letters[i].letter;
  }
  return text;
}

}  // namespace qalt2morv
