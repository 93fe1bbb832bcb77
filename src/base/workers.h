#pragma once
// The one worker pool: the parse, the resolver's keying and the rules spread
// their tasks over it.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace base {

// Runs `work` on the calling thread and on helper threads, one thread per core
// and never more than `tasks`, and returns when all have finished. Each `work`
// takes tasks from a counter it shares with the others, so a helper that cannot
// be started leaves its share to the threads that run. Whatever a `work` throws,
// on any thread, is rethrown here once every thread has finished (the first one
// thrown when several do), so it never ends the process from a helper thread.
void RunOnWorkers(size_t tasks, const std::function<void()>& work);

// Runs task(i) for every i below `tasks` on at most `workers` threads, each
// thread taking the next index not yet taken; returns when all have finished.
template <class Task>
void RunTasks(size_t tasks, Task&& task, size_t workers = SIZE_MAX) {
  std::atomic<size_t> next = 0;
  RunOnWorkers(std::min(workers, tasks), [&] {
    for (size_t i = next++; i < tasks; i = next++) task(i);
  });
}

}  // namespace base
