// The one writer: every file the library and the command line write (a keyword file, a JSON
// file, a report page or index, a batch report) goes to disk under the keyword file's rules.
#pragma once

#include <string>
#include <string_view>

namespace qalt2morv {

// The one writer of every file the library and the command line write (a keyword file, a JSON
// file, a report page or index, a batch report), under the keyword file's rules: a path that
// names deck_path's own file (when given) is refused before anything is touched ("the WHAT path
// names the deck itself"); the bytes are written beside the path under a temporary name and
// renamed into place when complete, so the path never holds part of the file; a device, a
// pipe, a symbolic link to one of these, or a descriptor's name such as /dev/fd/1 is written
// through; a symbolic link to a regular file is replaced, never written through. After a failed
// write an old file at the path is removed (never a device, a folder or the deck), and the cause
// says so when it could not be. what names the file in the cause ("keyword file", "JSON file").
// Returns an empty string on success, else the cause.
std::string write_output_file(const std::string& path, std::string_view bytes,
                              std::string_view what = "keyword file",
                              const std::string& deck_path = std::string());

// What the system says of a file a caller has open or has just written: which file it is and
// when it was last modified. known is false where it was not asked (or the platform's writing
// does not say).
struct FileStamp {
  bool known = false;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long seconds = 0;  // modification time since 1970-01-01 UTC
  long nanoseconds = 0;
};

// How an old file at the path makes way for the new one. By default it is removed just before
// the rename: on a disk, a rename over it would make the file system (ext4, btrfs) write the
// new file out at once, a fifth of a millisecond a file. In a folder kept in memory (see
// folder_kept_in_memory) the rename replaces it in one step, which saves the removal, and the
// path holds the old file or the new one at every moment.
enum class OldFileStep { removed_first, replaced_by_rename };

// True when folder lies on a file system kept in memory (tmpfs or ramfs, on Linux); false
// elsewhere, and when it cannot be looked at. A caller writing many files into one folder asks
// once and passes replaced_by_rename.
bool folder_kept_in_memory(const std::string& folder);

// write_output_file for a caller that has just read the deck whole: deck_file (when known)
// tells whether the path names the deck without another look at deck_path, and written
// receives the stamp of the file written (known false for a device written through), so that
// a record of it needs no look at its path either.
std::string write_output_file(const std::string& path, std::string_view bytes,
                              std::string_view what, const std::string& deck_path,
                              const FileStamp& deck_file, FileStamp& written,
                              OldFileStep old_file = OldFileStep::removed_first);

// After a conversion that failed: the old file at path goes as after a failed write (never a
// device, a folder or deck_path's file). Returns "" or "the old WHAT could not be removed: CAUSE".
std::string remove_output_file(const std::string& path, std::string_view what,
                               const std::string& deck_path = std::string());

// True when path names deck_path's own file (the same file by another name; a symbolic link to
// the deck is only a link, and false).
bool output_names_deck(const std::string& path, const std::string& deck_path);

}  // namespace qalt2morv
