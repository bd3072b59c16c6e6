// Keyword files as JSON documents, one record per object.
#include "json_records.hpp"

#include <cstdlib>

#include "qalt2morv/keyword_reader.hpp"

namespace qalt2morv::cli {
namespace {

// A number as written: an integer when it has no point, else the double of its digits.
nlohmann::ordered_json number(const std::string& digits) {
  // With no point the string goes to strtoll, otherwise to strtod: "42" becomes the integer 42 and
  // "4.20" becomes the double 4.2.
  if (digits.find('.') == std::string::npos) return std::strtoll(digits.c_str(), nullptr, 10);
  return std::strtod(digits.c_str(), nullptr);
}

// Any value outside the three named kinds is reported as "text".
const char* kind_name(RecordKind kind) {
  switch (kind) {
    case RecordKind::number:
      return "number";
    case RecordKind::text:
      return "text";
    case RecordKind::list:
      return "list";
  }
  return "text";
}

// True only when strtod consumes the whole string: "3.5" passes, while "3.5x" and "" fail.
bool is_number(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

}  // namespace

// The whole records array is wrapped in a "records" object. Number records go through number(). In
// list records, each entry becomes null if blank, a number if it parses as one, and UTF-8 text
// otherwise.
nlohmann::ordered_json records_json(std::string_view keyword_text) {
  nlohmann::ordered_json records = nlohmann::ordered_json::array();
  for (const Record& r : read_keyword_text(keyword_text)) {
    nlohmann::ordered_json j = {{"key", keyword_text_as_utf8(r.key)},
                                {"occurrence", r.occurrence},
                                {"kind", kind_name(r.kind)}};
    if (r.kind == RecordKind::number) {
      j["value"] = number(r.value);
    } else if (r.kind == RecordKind::text) {
      j["value"] = keyword_text_as_utf8(r.value);
    } else {
      nlohmann::ordered_json values = nlohmann::ordered_json::array();
      for (const std::string& v : r.values) {
        if (v.empty()) {
          values.push_back(nullptr);
        } else if (is_number(v)) {
          values.push_back(number(v));
        } else {
          values.push_back(keyword_text_as_utf8(v));  // a text entry, or a tagged one as written
        }
      }
      j["values"] = std::move(values);
    }
    records.push_back(std::move(j));
  }
  return {{"records", std::move(records)}};
}

// One object per note, in the order given, with found and message converted to UTF-8.
nlohmann::ordered_json notes_json(const std::vector<ConversionNote>& notes) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const ConversionNote& n : notes) {
    list.push_back({{"kind", note_kind_name(n.kind)},
                    {"severity", note_severity_name(n.severity)},
                    {"line", n.line},
                    {"field", n.field},
                    {"found", keyword_text_as_utf8(n.found)},
                    {"message", keyword_text_as_utf8(n.message)}});
  }
  return list;
}

// Only exactly 1 takes the singular: counted(0, "deck") gives "0 decks".
std::string counted(std::size_t n, const std::string& noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

}  // namespace qalt2morv::cli
