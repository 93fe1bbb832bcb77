#pragma once
// How the resolver spreads its independent tasks over the worker pool.

#include <algorithm>
#include <atomic>
#include <cstddef>

#include "base/workers.h"

namespace resolver {

// Runs task(i) for every i below `tasks` on at most `workers` threads, each
// thread taking the next index not yet taken; returns when all have finished.
template <class Task>
void RunTasks(size_t tasks, size_t workers, Task&& task) {
  std::atomic<size_t> next = 0;
  base::RunOnWorkers(std::min(workers, tasks), [&] {
    for (size_t i = next++; i < tasks; i = next++) task(i);
  });
}

}  // namespace resolver
