// Listing a folder. On POSIX the names come from readdir, and only a link or a name whose
// kind the file system does not tell is looked at; elsewhere the standard library lists.
#include "folder_entries.hpp"

#include <cerrno>

#if !defined(_WIN32)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace qalt2morv::cli {

namespace fs = std::filesystem;

#if !defined(_WIN32)

namespace {

EntryKind kind_of_mode(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::regular_file;
  return S_ISDIR(mode) ? EntryKind::folder : EntryKind::other;
}

EntryKind kind_of(DIR* dir, const dirent& entry) {
  switch (entry.d_type) {
    case DT_REG:
      return EntryKind::regular_file;
    case DT_DIR:
      return EntryKind::folder;
    case DT_LNK:
    case DT_UNKNOWN:
      break;
    default:
      return EntryKind::other;
  }
  struct stat st {};
  if (::fstatat(::dirfd(dir), entry.d_name, &st, 0) != 0) return EntryKind::other;
  return kind_of_mode(st.st_mode);
}

bool is_dot_or_dot_dot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

}  // namespace

std::string FolderEntry::path() const {
  std::string path;
  path.reserve(folder_.size() + 1 + name_.size());
  path += folder_;
  // As a path joins: a separator unless the folder ends in one (or is empty).
  if (!path.empty() && path.back() != '/') path += '/';
  path += name_;
  return path;
}

std::error_code for_each_entry(const std::string& folder,
                               const std::function<void(const FolderEntry&)>& visit) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return std::error_code(errno, std::generic_category());
  std::error_code ec;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      if (errno != 0) ec = std::error_code(errno, std::generic_category());
      break;
    }
    if (is_dot_or_dot_dot(entry->d_name)) continue;
    visit(FolderEntry(folder, entry->d_name, kind_of(dir, *entry)));
  }
  ::closedir(dir);
  return ec;
}

#else

std::string FolderEntry::path() const { return whole_->string(); }

std::error_code for_each_entry(const std::string& folder,
                               const std::function<void(const FolderEntry&)>& visit) {
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    const EntryKind kind = it->is_regular_file(fe) ? EntryKind::regular_file
                           : it->is_directory(fe)  ? EntryKind::folder
                                                   : EntryKind::other;
    const std::string name = it->path().filename().string();
    visit(FolderEntry(folder, name, kind, &it->path()));
  }
  return ec;
}

#endif

}  // namespace qalt2morv::cli
