#include "base/workers.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace base {

void RunOnWorkers(size_t tasks, const std::function<void()>& work) {
  size_t workers = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), tasks);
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
