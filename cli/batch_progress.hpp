// What a batch shows on a terminal while its decks convert, and how it words a duration.
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

#include "qalt2morv/worker_pool.hpp"
#include "signals.hpp"

namespace qalt2morv::cli {

// "m:ss", minutes unbounded.
std::string format_duration(double seconds);

// Rewrites one line ("120/5000 decks, 950/s, 0:05 left") every tenth of a second until the
// pool has done all `total` decks or a signal came, then blanks it.
void show_progress(const WorkerPool& pool, std::size_t total,
                   std::chrono::steady_clock::time_point start, const StopSignals& signals,
                   std::ostream& err);

}  // namespace qalt2morv::cli
