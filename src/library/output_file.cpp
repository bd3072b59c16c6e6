// Keyword file handling: write the new one beside the old under a temporary name and rename it
// into place (the old one removed just before, unless the folder is kept in memory), so that
// the path never holds a partial keyword file.
#include "library/output_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "core/system_message.hpp"
#include "qalt2morv/convert.hpp"
#include "qalt2morv/output_file.hpp"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

namespace qalt2morv {

namespace {

#if defined(_WIN32)
bool removable(std::filesystem::file_type type) {
  return type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink;
}
#endif

std::string system_cause(int err) { return system_message(err); }

// "cannot write keyword file: No space left on device"
std::string failed(const char* action, std::string_view what, int err) {
  return "cannot " + std::string(action) + " " + std::string(what) + ": " + system_cause(err);
}

#if defined(_WIN32)
int write_some(int fd, const char* p, std::size_t n) {
  return ::_write(fd, p, static_cast<unsigned>(n > 0x40000000u ? 0x40000000u : n));
}
int close_fd(int fd) { return ::_close(fd); }
#else
ssize_t write_some(int fd, const char* p, std::size_t n) { return ::write(fd, p, n); }
int close_fd(int fd) { return ::close(fd); }
#endif

// Writes all of text to an open descriptor; returns the cause of a failure, or "".
std::string write_all(int fd, std::string_view text, std::string_view what) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const auto n = write_some(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return failed("write", what, n < 0 ? errno : EIO);
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return {};
}

// Writes straight to path: a device, a pipe, or whatever is not a regular file.
std::string write_directly(const char* path, std::string_view text, std::string_view what) {
#if defined(_WIN32)
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return failed("create", what, errno);
  std::string cause;
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
    cause = failed("write", what, errno);
  }
  if (std::fclose(f) != 0 && cause.empty()) cause = failed("close", what, errno);
  return cause;
#else
  // Without waiting: a FIFO that no process reads fails at once instead of hanging the call;
  // once open, the writes wait as usual.
  int fd;
  do {
    fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 && errno == ENXIO)
    return "cannot write " + std::string(what) + ": no process reads it";
  if (fd < 0) return failed("create", what, errno);
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::string cause = write_all(fd, text, what);
  if (::close(fd) != 0 && cause.empty() && errno != EINTR) cause = failed("close", what, errno);
  return cause;
#endif
}

#if !defined(_WIN32)
// A symbolic link the new file may take the place of: one to a regular file or to nothing.
// A link to a device, a pipe, a terminal or a folder is written through (or fails), and so is
// a descriptor's name such as /dev/fd/1 or /dev/stdout: those links belong to the system
// (/proc), not to the one who asked for the file.
bool replaceable_link(const char* path, const struct stat& link) {
  struct stat proc {};
  if (::lstat("/proc/self", &proc) == 0 && proc.st_dev == link.st_dev) return false;
  struct stat target {};
  if (::stat(path, &target) != 0) return true;  // a dangling link: replaced, as before
  return S_ISREG(target.st_mode);
}
#endif

// The stamp of the file open at fd (POSIX; elsewhere the caller asks by path).
void stamp_of_open_file(int fd, FileStamp& stamp) {
  stamp = FileStamp();
#if !defined(_WIN32)
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  stamp.known = true;
  stamp.device = static_cast<unsigned long long>(st.st_dev);
  stamp.inode = static_cast<unsigned long long>(st.st_ino);
  stamp.seconds = static_cast<long long>(st.st_mtim.tv_sec);
  stamp.nanoseconds = static_cast<long>(st.st_mtim.tv_nsec);
#else
  (void)fd;
#endif
}

bool replace_file(const char* from, const char* to) {
#if defined(_WIN32)
  return ::MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0;
#else
  return std::rename(from, to) == 0;
#endif
}

}  // namespace

#if !defined(_WIN32)
OutputPath::OutputPath(const char* path) noexcept : path_(path) {
  struct stat st {};
  if (::lstat(path, &st) != 0) return;  // nothing there (or nothing that can be looked at)
  regular_ = S_ISREG(st.st_mode);
  kind_ = regular_ || S_ISLNK(st.st_mode) ? Kind::replaceable : Kind::other;
  device_ = static_cast<unsigned long long>(st.st_dev);
  inode_ = static_cast<unsigned long long>(st.st_ino);
  if (S_ISLNK(st.st_mode) && !replaceable_link(path, st)) kind_ = Kind::other;
}

bool OutputPath::is_deck(const char* deck_path, const FileIdentity& opened) const noexcept {
  // Only a regular file can be the deck. (A symbolic link to the deck is only a link:
  // replacing it leaves the deck alone.)
  if (!regular_ || deck_path == nullptr) return false;
  if (opened.known) return opened.device == device_ && opened.inode == inode_;
  struct stat deck {};
  return ::stat(deck_path, &deck) == 0 && static_cast<unsigned long long>(deck.st_dev) == device_ &&
         static_cast<unsigned long long>(deck.st_ino) == inode_;
}

int OutputPath::remove_old() const noexcept {
  if (kind_ != Kind::replaceable || ::unlink(path_) == 0 || errno == ENOENT) return 0;
  return errno;
}
#else
OutputPath::OutputPath(const char* path) noexcept : path_(path) {
  try {
    std::error_code ec;
    const auto type = std::filesystem::symlink_status(path, ec).type();
    if (ec || type == std::filesystem::file_type::not_found) return;
    kind_ = removable(type) ? Kind::replaceable : Kind::other;
    regular_ = type == std::filesystem::file_type::regular;
  } catch (...) {
    // A path the platform cannot represent: nothing there that could be removed.
  }
}

bool OutputPath::is_deck(const char* deck_path, const FileIdentity&) const noexcept {
  if (!regular_ || deck_path == nullptr) return false;
  try {
    std::error_code ec;
    return std::filesystem::equivalent(deck_path, path_, ec) && !ec;
  } catch (...) {
    return false;
  }
}

int OutputPath::remove_old() const noexcept {
  if (kind_ != Kind::replaceable) return 0;
  try {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    return ec ? (ec.default_error_condition().value() != 0 ? ec.default_error_condition().value()
                                                           : EIO)
              : 0;
  } catch (...) {
    return EIO;
  }
}
#endif

std::string OutputPath::write(std::string_view text, std::string_view what, FileStamp* written,
                              OldFileStep old_file) const {
  if (written != nullptr) *written = FileStamp();
  if (kind_ == Kind::other) return write_directly(path_, text, what);

  std::string temp_path;
  const int fd = open_temporary(path_, temp_path);
  if (fd < 0) return failed("create", what, errno);
  std::string cause = write_all(fd, text, what);
  if (cause.empty() && written != nullptr) stamp_of_open_file(fd, *written);
  if (close_fd(fd) != 0 && cause.empty() && errno != EINTR) cause = failed("close", what, errno);
  // The old keyword file goes first on a disk: a rename over an existing file makes ext4 write
  // the new file's data out at once (its guard for programs that skip fsync), which costs a
  // fifth of a millisecond per keyword file. A kill between the two leaves no keyword file,
  // never a partial one. In memory the rename replaces the old file in one step.
  if (cause.empty() && old_file == OldFileStep::removed_first) remove_old();
  if (cause.empty() && !replace_file(temp_path.c_str(), path_)) {
#if defined(_WIN32)
    cause = "cannot rename the " + std::string(what) + " into place: error " +
            std::to_string(::GetLastError());
#else
    cause = "cannot rename the " + std::string(what) + " into place: " + system_cause(errno);
#endif
  }
  if (!cause.empty()) {
    std::remove(temp_path.c_str());
    if (written != nullptr) *written = FileStamp();
  }
  return cause;
}

std::string OutputPath::remove_after_failure(std::string_view what) const {
  const int err = remove_old();
  if (err == 0) return {};
  return "; the old " + std::string(what) + " could not be removed: " + system_cause(err);
}

std::string write_keyword_file(const char* path, std::string_view text) {
  return OutputPath(path).write(text);
}

std::string write_file_whole(const char* path, std::string_view text, std::string_view what,
                             const char* deck_path, const FileIdentity& deck_file,
                             FileStamp* written, OldFileStep old_file) {
  if (written != nullptr) *written = FileStamp();
  if (path == nullptr || *path == '\0') return "no " + std::string(what) + " path given";
  const OutputPath output(path);
  if (deck_path != nullptr && output.is_deck(deck_path, deck_file))
    return "the " + std::string(what) + " path names the deck itself";
  std::string cause = output.write(text, what, written, old_file);
  if (!cause.empty()) cause += output.remove_after_failure(what);
  return cause;
}

std::string remove_old_file(const char* path, std::string_view what, const char* deck_path) {
  if (path == nullptr || *path == '\0') return {};
  const OutputPath output(path);
  if (deck_path != nullptr && output.is_deck(deck_path)) return {};
  std::string cause = output.remove_after_failure(what);
  return cause.empty() ? cause : cause.substr(2);  // without the leading "; "
}

bool path_names_deck(const char* path, const char* deck_path) {
  return path != nullptr && OutputPath(path).is_deck(deck_path);
}

std::string write_output_file(const std::string& path, std::string_view bytes,
                              std::string_view what, const std::string& deck_path) {
  try {
    return write_file_whole(path.c_str(), bytes, what,
                            deck_path.empty() ? nullptr : deck_path.c_str());
  } catch (...) {
    return "cannot write " + std::string(what) + ": out of memory";
  }
}

std::string write_output_file(const std::string& path, std::string_view bytes,
                              std::string_view what, const std::string& deck_path,
                              const FileStamp& deck_file, FileStamp& written,
                              OldFileStep old_file) {
  written = FileStamp();
  try {
    const FileIdentity identity{deck_file.known, deck_file.device, deck_file.inode};
    return write_file_whole(path.c_str(), bytes, what,
                            deck_path.empty() ? nullptr : deck_path.c_str(), identity, &written,
                            old_file);
  } catch (...) {
    return "cannot write " + std::string(what) + ": out of memory";
  }
}

std::string remove_output_file(const std::string& path, std::string_view what,
                               const std::string& deck_path) {
  return remove_old_file(path.c_str(), what, deck_path.empty() ? nullptr : deck_path.c_str());
}

bool output_names_deck(const std::string& path, const std::string& deck_path) {
  return path_names_deck(path.c_str(), deck_path.c_str());
}

bool folder_kept_in_memory(const std::string& folder) {
#if defined(__linux__)
  struct statfs fs {};
  if (::statfs(folder.c_str(), &fs) != 0) return false;
  return fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC;
#else
  (void)folder;
  return false;
#endif
}

}  // namespace qalt2morv
