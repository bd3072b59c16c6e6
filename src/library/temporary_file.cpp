// Temporary files beside an output: their names, which tell a later batch whose they are, and
// opening one that no other writer holds.
#include "library/temporary_file.hpp"

#include <cerrno>
#include <chrono>
#include <functional>
#include <iterator>
#include <thread>

#include "qalt2morv/convert.hpp"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace qalt2morv {

namespace {

#if defined(_WIN32)
int open_exclusive(const char* path) {
  return ::_open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
unsigned long process_id() { return static_cast<unsigned long>(::_getpid()); }
#else
int open_exclusive(const char* path) {
  return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
unsigned long process_id() { return static_cast<unsigned long>(::getpid()); }
#endif

void append_hex(std::string& s, unsigned long long v) {
  static_assert(sizeof v * 2 <= 16);
  char digits[16];
  char* first = std::end(digits);
  do {
    *--first = "0123456789abcdef"[v & 0xFu];
    v >>= 4;
  } while (v != 0);
  s.append(first, static_cast<std::size_t>(std::end(digits) - first));
}

// The part of path up to and including its last separator: the folder a temporary file
// beside it goes in ("" for a bare file name, which is in the working folder).
std::string_view folder_prefix(std::string_view path) {
#if defined(_WIN32)
  const std::size_t last = path.find_last_of("/\\:");
#else
  const std::size_t last = path.rfind('/');
#endif
  return last == std::string_view::npos ? std::string_view() : path.substr(0, last + 1);
}

}  // namespace

std::string temporary_file_name(std::string_view path, unsigned long long writer,
                                std::uint32_t stamp, unsigned attempt) {
  const std::string_view folder = folder_prefix(path);
  const std::string_view prefix = kTemporaryFilePrefix;
  constexpr std::size_t kNumbers = 3 * (16 + 1);  // three in hex, each with a dash before
  std::string name;
  name.reserve(folder.size() + prefix.size() + kNumbers);
  name += folder;
  name += prefix;
  append_hex(name, writer);
  name += '-';
  append_hex(name, stamp);
  name += '-';
  append_hex(name, attempt);
  return name;
}

std::uint32_t temporary_stamp(unsigned long long thread, unsigned long long tick) {
  const unsigned long long mixed = thread * 0x9E3779B97F4A7C15ULL + tick;
  return static_cast<std::uint32_t>(mixed ^ (mixed >> 32));
}

// Opens a fresh temporary file in the folder of path. The name starts with a dot and the
// prefix, so no listing of keyword files takes it for one; process, thread and clock make
// it unique, and O_EXCL makes sure of it when two calls still meet. The process id comes
// right after the prefix: a batch that finds the file later removes it only when that
// process has ended (so it is asked at every call, never kept across a fork).
int open_temporary(std::string_view path, std::string& temp_path) {
  const auto writer = static_cast<unsigned long long>(process_id());
  const auto thread_hash = std::hash<std::thread::id>{}(std::this_thread::get_id());
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    temp_path = temporary_file_name(
        path, writer, temporary_stamp(thread_hash, static_cast<unsigned long long>(tick)), attempt);
    int fd;
    do {
      fd = open_exclusive(temp_path.c_str());
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace qalt2morv
