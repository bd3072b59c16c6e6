// qalt2morv diff: the settings, one pair of files compared, and a diff as text or JSON; the
// folders' pairing and summary are in diff_folders.cpp.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "qalt2morv/diff.hpp"

namespace qalt2morv::cli {

// Exit statuses as diff(1) has them.
constexpr int kDiffSame = 0;
constexpr int kDiffDiffers = 1;
constexpr int kDiffTrouble = 2;  // a file unreadable, a deck that fails, a usage error

struct DiffSettings {
  std::string a, b;
  std::string as;  // "", "deck" or "keywords"
  std::string format = "text";
  std::string output;
  std::string report;
  double tolerance = 0.0;
  bool recursive = false;
};

struct PairDiff {
  Diff diff;
  // Why the pair could not be compared ("A: E-101.deck: line 12: ..."); empty when it was.
  std::string trouble;
};

// Reads both files and compares them; a file that cannot be read or a deck that fails is
// trouble.
PairDiff diff_pair(const std::string& path_a, const std::string& path_b, const DiffSettings& st);

// A record's name as the text output shows it: "NozLocA-O [C]", "PresDsgnHS #2".
std::string change_name(const RecordChange& c);

void print_diff_text(std::ostream& out, const DiffSettings& st, const Diff& d);

// {"a": {...}, "b": {...}, "deck_lines": [...], "changes": [...], "records_differing": N}.
nlohmann::ordered_json diff_json(const DiffSettings& st, const Diff& d);

int run_folder_diff(const DiffSettings& st, std::ostream& out, std::ostream& err);

}  // namespace qalt2morv::cli
