// A folder's entries by name, without a path made for each: a folder of thousands of decks or
// keyword files is listed at about the cost of its names.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace qalt2morv::cli {

// What an entry is, a symbolic link taken as what it points to (a dangling one is other).
enum class EntryKind { regular_file, folder, other };

class FolderEntry {
 public:
  FolderEntry(std::string_view folder, std::string_view name, EntryKind kind,
              const std::filesystem::path* whole = nullptr)
      : folder_(folder), name_(name), kind_(kind), whole_(whole) {}

  std::string_view name() const { return name_; }
  EntryKind kind() const { return kind_; }
  // The folder and the name joined as a folder listing joins them ("decks/a.deck").
  std::string path() const;

 private:
  std::string_view folder_;
  std::string_view name_;
  EntryKind kind_;
  const std::filesystem::path* whole_;  // where the platform's listing made the path itself
};

// Calls visit for every entry of folder but "." and ".."; returns why the folder could not be
// listed (or read to its end), or no error.
std::error_code for_each_entry(const std::string& folder,
                               const std::function<void(const FolderEntry&)>& visit);

}  // namespace qalt2morv::cli
