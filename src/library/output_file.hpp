// The keyword file on disk: replacing an old one, writing the new one in one piece, and
// leaving nothing behind after a failure or a kill.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "deck/deck_file.hpp"
#include "library/temporary_file.hpp"
#include "qalt2morv/output_file.hpp"

namespace qalt2morv {

// What stands at a keyword file's path, looked at once per conversion: nothing, an old keyword
// file (a regular file, or a symbolic link to one or to nothing, which the new one replaces), or
// anything else (a device such as /dev/null, a pipe, a directory, a symbolic link to one of
// these, or a descriptor's name such as /dev/fd/1), which is written to directly or fails, and
// is never removed.
class OutputPath {
 public:
  explicit OutputPath(const char* path) noexcept;

  // True when the path is the deck's own file, which must be neither removed nor written over.
  // (A symbolic link to the deck is only a link: replacing it leaves the deck alone.) The
  // opened deck's identity answers it; without one the deck's path is looked at.
  bool is_deck(const char* deck_path, const FileIdentity& opened = {}) const noexcept;

  // After a failed conversion: an old keyword file at the path is removed; nothing else is.
  // Returns 0, or the system's error when an old file is there and cannot be removed.
  int remove_old() const noexcept;

  // The same after a failed write, for its message: "" when nothing is left at the path, else
  // "; the old keyword file could not be removed: CAUSE" (what names the file).
  std::string remove_after_failure(std::string_view what = "keyword file") const;

  // Writes text in one piece: into a temporary file of the same folder, renamed into place
  // when complete (an old keyword file removed just before, or replaced by the rename, as
  // old_file says); a device or anything else that is not a file or a link is written
  // directly. Returns an empty string on success, else the cause; after a failure the
  // temporary file is gone.
  // what names the file in a failure's cause. written (when given) receives the stamp of the
  // file written, taken from the open temporary file (a rename keeps it).
  std::string write(std::string_view text, std::string_view what = "keyword file",
                    FileStamp* written = nullptr,
                    OldFileStep old_file = OldFileStep::removed_first) const;

 private:
  enum class Kind { missing, replaceable, other };
  const char* path_;
  Kind kind_ = Kind::missing;
  bool regular_ = false;
  unsigned long long device_ = 0, inode_ = 0;  // of what lstat found (POSIX)
};

// OutputPath(path).write(text).
std::string write_keyword_file(const char* path, std::string_view text);

// The one writer of every file the library and the command line write (a keyword file, a JSON
// file, a report page, the report index, a batch report), under the keyword file's rules: a
// path naming deck_path's file (when given) is refused before anything is touched; the bytes
// go in one piece through a temporary file beside the path, or straight into a device; after a
// failed write an old file at the path is removed (never a device, a folder or the deck), and
// the cause says when it could not be. what names the file in the cause. Returns "" on
// success, else the cause.
// deck_file, when known, stands in for a look at deck_path; written receives the stamp of the
// file written.
std::string write_file_whole(const char* path, std::string_view text, std::string_view what,
                             const char* deck_path = nullptr, const FileIdentity& deck_file = {},
                             FileStamp* written = nullptr,
                             OldFileStep old_file = OldFileStep::removed_first);

// After a conversion that failed: the old file at path is removed as a failed write removes it
// (never a device, a folder or the deck). Returns "" or "the old WHAT could not be removed:
// CAUSE".
std::string remove_old_file(const char* path, std::string_view what, const char* deck_path);

// True when path leads to deck_path's own file (a second name of it; not a symbolic link).
bool path_names_deck(const char* path, const char* deck_path);

}  // namespace qalt2morv
