// Keyword files and deck texts as JSON: records with their values, texts as UTF-8.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "qalt2morv/convert.hpp"

namespace qalt2morv::cli {

// {"records": [{"key", "occurrence", "kind", "value" | "values"}, ...]}: numbers as the
// digits written, a blank list entry null, texts as UTF-8 with their blanks kept.
nlohmann::ordered_json records_json(std::string_view keyword_text);

// A conversion's notes: [{"kind", "severity", "line", "field", "found", "message"}, ...],
// texts as UTF-8.
nlohmann::ordered_json notes_json(const std::vector<ConversionNote>& notes);

// "1 deck", "3 decks": a count with its noun, singular for one.
std::string counted(std::size_t n, const std::string& noun);

}  // namespace qalt2morv::cli
