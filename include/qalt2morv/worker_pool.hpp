// The one way this project spreads independent items over threads: the batch, the report,
// explain's deck variants and the Python batch all take their items from a WorkerPool.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace qalt2morv {

// Items 0 to count - 1, each handed once, in order, to whichever thread asks next. The
// threads start when the pool is made; finish() lets the calling thread take its share and
// waits for the rest, wait() only waits; either way a pool that could start no thread still
// does all its work. The task is told which worker runs it (0 to workers() - 1; the calling
// thread is the last), so that each worker can keep scratch space of its own. Once
// `stop` answers true no further item is started; the ones in flight finish.
class WorkerPool {
 public:
  using Task = std::function<void(std::size_t item, std::size_t worker)>;

  WorkerPool(std::size_t count, unsigned threads, Task task, std::function<bool()> stop = {})
      : count_(count),
        wanted_(threads < count ? threads : count),
        task_(std::move(task)),
        stop_(std::move(stop)) {
    try {
      threads_.reserve(wanted_);
      for (std::size_t t = 0; t < wanted_; ++t) threads_.emplace_back([this, t] { work(t); });
    } catch (const std::system_error&) {
      // No more threads to be had: those started, and finish(), share the work.
    }
  }
  ~WorkerPool() { join(); }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // How many items have been done (or passed over after a stop), for progress lines.
  std::size_t done() const { return done_.load(); }
  std::size_t count() const { return count_; }
  // Scratch slots a task may index by its worker number: the threads and the calling one.
  std::size_t workers() const { return wanted_ + 1; }

  // Does what is left on the calling thread too, then waits for every thread.
  void finish() {
    work(wanted_);
    join();
  }

  // Waits for the pool's own threads, leaving the calling thread out of the work (so that
  // `threads` is exactly how many convert at once); with no thread started, it does the work.
  void wait() {
    if (threads_.empty()) work(wanted_);
    join();
  }

  // The number of threads to use when the user asked for `requested` (0: one per core).
  static unsigned threads_for(unsigned requested) {
    if (requested != 0) return requested;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores != 0 ? cores : 1;
  }

 private:
  void work(std::size_t worker) {
    for (;;) {
      if (stop_ && stop_()) return;
      const std::size_t i = next_.fetch_add(1);
      if (i >= count_) return;
      task_(i, worker);
      done_.fetch_add(1);
    }
  }
  void join() {
    for (std::thread& t : threads_) {
      if (t.joinable()) t.join();
    }
  }

  std::size_t count_;
  std::size_t wanted_;
  Task task_;
  std::function<bool()> stop_;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> done_{0};
  std::vector<std::thread> threads_;  // last: started once everything above is in place
};

}  // namespace qalt2morv
