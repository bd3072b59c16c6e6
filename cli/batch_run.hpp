// Converting a batch of decks into a folder on worker threads: the settings of a
// conversion and the messages the single and batch conversions share.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "qalt2morv/convert.hpp"

namespace qalt2morv::cli {

struct Settings {
  std::vector<std::string> decks;
  std::string output;
  std::string out_dir;
  std::string ext = ".kw";
  std::string glob;
  std::string report;
  unsigned jobs = 0;
  bool recursive = false;
  bool update = false;
  bool crlf = false;
  bool warnings = false;
  bool strict = false;  // a deck with a warning fails and gets no keyword file
  bool quiet = false;
  bool json = false;  // --format json: the records as JSON instead of the keyword file
};

// Before a deck's output is touched: true when the deck is there and can be opened; else false
// with r holding the failure (the library's own message for a deck that is missing, a folder
// or unreadable; a FIFO is refused, as no deck file is one).
bool deck_ready(const std::string& deck, ConvertResult& r);

// The command line writes the same bytes on every platform: "\n" line ends unless --crlf.
// Without keep_notes the notes serve only to tell whether a deck warned: no words, and no
// looking past the first warning.
ConvertOptions options_for(const Settings& st, bool keep_notes = true);

// "pump.deck: line 148: ..." for a deck error; the message already names the deck when the
// deck itself could not be read.
std::string describe_failure(const std::string& deck, const ConvertResult& r);

// The warnings of a deck, each as note_text gives it, joined by "; ".
std::string warnings_of(const ConvertResult& r);

// The warnings of a deck, one line each, for --warnings.
void print_notes(std::ostream& err, const std::string& deck, const ConvertResult& r);

// Runs the batch; returns the exit status (0, 1, or 128 + the signal that stopped it).
int convert_batch(const Settings& st, std::ostream& err, bool err_is_terminal);

}  // namespace qalt2morv::cli
