// The explanation of a deck file together with the deck's lines as the loader read them, so
// that a page quoting the deck beside its records reads the file once: one reader, the
// loader's own limits and messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "qalt2morv/explain.hpp"

namespace qalt2morv {

// deck_lines: the deck's lines as the loader keeps them (at most 1000 lines of 90 columns),
// trailing blanks dropped; empty when the file could not be read.
Explanation explain_file_quoting(const std::string& deck_path, std::vector<std::string>& deck_lines,
                                 const ConvertOptions& options = {});

// The same for deck bytes held in memory.
Explanation explain_text_quoting(std::string_view deck_bytes, std::vector<std::string>& deck_lines,
                                 const ConvertOptions& options = {});

}  // namespace qalt2morv
