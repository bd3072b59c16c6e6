// The batch's progress line.
#include "batch_progress.hpp"

#include <cstdio>
#include <thread>

namespace qalt2morv::cli {

std::string format_duration(double seconds) {
  // Adding 0.5 before truncating rounds to the nearest second: 125.6 s becomes 126, shown as 2:06.
  const long s = static_cast<long>(seconds + 0.5);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
  return buf;
}

void show_progress(const WorkerPool& pool, std::size_t total,
                   std::chrono::steady_clock::time_point start, const StopSignals& signals,
                   std::ostream& err) {
  while (pool.done() < total && signals.received() == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Read once so that the count, the rate and the time left all agree; with no deck done yet the
    // rate is 0 and the time left shows 0:00.
    const std::size_t d = pool.done();
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = elapsed > 0 ? static_cast<double>(d) / elapsed : 0.0;
    const double left = rate > 0 ? static_cast<double>(total - d) / rate : 0.0;
    // The carriage return rewrites the same line, and the trailing spaces cover the tail of a
    // longer earlier line.
    err << "\r" << d << "/" << total << " decks, " << static_cast<long>(rate) << "/s, "
        << format_duration(left) << " left   " << std::flush;
  }
  // Blanks 60 columns, so later messages start on a clean line.
  err << "\r" << std::string(60, ' ') << "\r";
}

}  // namespace qalt2morv::cli
