// Text for the report page: deck and keyword bytes (code page 1252) as escaped UTF-8, and a
// keyword number as a person reads it.
#pragma once

#include <string>
#include <string_view>

#include "qalt2morv/report.hpp"

namespace qalt2morv::page {

// Deck and keyword text (cp1252 bytes) is escaped for HTML by html_text() of the public
// header, the one escaping function of the report.

// The head every page of ours opens with, up to and including </head>: doctype, UTF-8,
// viewport, the title (escaped HTML) and the style sheet.
std::string html_head(std::string_view escaped_title, std::string_view style);

// A file name or a message that may hold one, escaped as html_text() does: kept as UTF-8 when
// its bytes are UTF-8 (file names on Linux), read as cp1252 otherwise.
std::string escaped_name(std::string_view bytes);

// "8.000000" -> "8", "3.750000" -> "3.75", "203.199997" -> "203.2": a number as a person
// reads it, to five significant digits; text that is not such a number stays as it is.
std::string short_number(std::string_view written);

// The number a keyword entry holds; false for a blank entry or text.
bool parse_number(std::string_view written, double& value);

// A host code (single precision) as a double, for comparing with a number read back.
constexpr double code(float host_code) { return static_cast<double>(host_code); }

}  // namespace qalt2morv::page
