#include "base/workers.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace base {

namespace {

std::atomic<size_t> workerLimit{0};

// The CPUs the calling thread may run on; the machine's count when the mask
// cannot be read.
size_t UsableCpus() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
    int count = CPU_COUNT(&mask);
    if (count > 0) return static_cast<size_t>(count);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

size_t WorkerCount() {
  size_t limit = workerLimit.load(std::memory_order_relaxed);
  size_t cpus = UsableCpus();
  return limit > 0 ? std::min(limit, cpus) : cpus;
}

void LimitWorkers(size_t most) { workerLimit.store(most, std::memory_order_relaxed); }

void RunOnWorkers(size_t threads, const std::function<void()>& work) {
  // One thread asked for needs no look at the CPUs.
  size_t workers = threads <= 1 ? threads : std::min(WorkerCount(), threads);
  if (workers <= 1) {
    work();  // nothing to share: the calling thread does it all, and what it throws goes straight up
    return;
  }
  // What a thread threw: the first of them is carried to the caller once all have finished.
  std::mutex guard;
  std::exception_ptr failure;
  auto carried = [&] {
    try {
      work();
    } catch (...) {
      std::lock_guard lock(guard);
      if (!failure) failure = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> helpers;
    for (size_t i = 1; i < workers; ++i) {
      try {
        helpers.emplace_back(carried);
      } catch (const std::system_error&) {
        break;  // no more threads to be had: the ones running share the rest
      }
    }
    carried();
  }  // the helpers join here
  if (failure) std::rethrow_exception(failure);
}

}  // namespace base
