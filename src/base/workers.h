#pragma once
// The one worker pool: the walk, the parse, the resolver, the rules, the display
// tree (building and drawing), the documentation pages and their writing spread
// their tasks over it.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace base {

// The threads the pool may run: one per CPU this process may run on (its
// affinity mask, which taskset and container limits narrow), at most the limit
// set by LimitWorkers.
size_t WorkerCount();

// Caps the pool for the rest of the process; 1 runs all work on the calling
// thread (the fuzz target, where starting threads per input would cost more
// than the input). 0 lifts the cap.
void LimitWorkers(size_t most);

// Runs `work` on the calling thread and on helper threads, WorkerCount() threads
// in all but never more than `threads`, and returns when all have finished; one
// thread means the calling thread alone. Each `work` takes tasks from a counter
// it shares with the others, so a helper that cannot be started leaves its
// share to the threads that run. Whatever a `work` throws, on any thread, is
// rethrown here once every thread has finished (the first one thrown when
// several do), so it never ends the process from a helper thread.
void RunOnWorkers(size_t threads, const std::function<void()>& work);

// Runs task(i) for every i below `tasks` on at most `workers` threads, each
// thread taking the next index not yet taken; returns when all have finished.
template <class Task>
void RunTasks(size_t tasks, Task&& task, size_t workers = SIZE_MAX) {
  std::atomic<size_t> next = 0;
  RunOnWorkers(std::min(workers, tasks), [&] {
    for (size_t i = next++; i < tasks; i = next++) task(i);
  });
}

// Lowers `value` to `to` unless it is already no higher, whatever other threads
// store meanwhile: how tasks keep the index of the first of them that failed.
inline void LowerTo(std::atomic<size_t>& value, size_t to) {
  size_t seen = value.load();
  while (to < seen && !value.compare_exchange_weak(seen, to)) continue;
}

}  // namespace base
