// Reading a deck whole through the system calls themselves: in a batch of thousands of decks
// every look at a path counts, so the size and time come from the look at the open file.
#include "whole_deck.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "update_manifest.hpp"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qalt2morv::cli {

#if !defined(_WIN32)
namespace {

std::int64_t file_clock_time(const FileStamp& stamp) {
  using namespace std::chrono;
  const sys_time<nanoseconds> since_1970(seconds(stamp.seconds) + nanoseconds(stamp.nanoseconds));
  const auto t =
      time_point_cast<std::filesystem::file_time_type::duration>(file_clock::from_sys(since_1970));
  return static_cast<std::int64_t>(t.time_since_epoch().count());
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool read_whole_deck(const std::string& path, WholeDeck& deck) {
  // Without waiting: a FIFO is refused below, never opened for a writer that may not come.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  const Descriptor file(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
      static_cast<std::uint64_t>(st.st_size) > kWholeDeckLimit)
    return false;
  // The size the file had when it was opened is what is read, as the library reads a deck.
  deck.bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < deck.bytes.size()) {
    const ssize_t n = ::read(fd, deck.bytes.data() + got, deck.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;  // shorter now than when it was opened
    got += static_cast<std::size_t>(n);
  }
  deck.bytes.resize(got);
  deck.file = FileStamp{
      true, static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
      static_cast<long long>(st.st_mtim.tv_sec), static_cast<long>(st.st_mtim.tv_nsec)};
  deck.time = file_clock_time(deck.file);
  return true;
}

std::int64_t modification_time_of(const FileStamp& stamp, const std::string& path) {
  return stamp.known ? file_clock_time(stamp) : modification_time(path);
}
#else
// No stamp is taken here: every time comes from a look at the path.
std::int64_t modification_time_of(const FileStamp&, const std::string& path) {
  return modification_time(path);
}

bool read_whole_deck(const std::string& path, WholeDeck& deck) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size == 0 || size > kWholeDeckLimit || !std::filesystem::is_regular_file(path, ec))
    return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  deck.bytes.resize(static_cast<std::size_t>(size));
  const std::size_t got = std::fread(deck.bytes.data(), 1, deck.bytes.size(), f);
  const bool failed = got < deck.bytes.size() && std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return false;
  deck.bytes.resize(got);
  deck.time = modification_time(path);
  return true;
}
#endif

}  // namespace qalt2morv::cli
