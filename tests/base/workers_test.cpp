#include "base/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// An exception on a helper thread would end the process (std::terminate) if it
// left the thread; the pool carries it to the caller after every thread is done.
TEST(RunOnWorkersTest, CarriesAHelperThreadsExceptionToTheCaller) {
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: no helper threads";
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  constexpr size_t kTasks = 64;
  auto work = [&] {
    for (size_t i = next.fetch_add(1); i < kTasks; i = next.fetch_add(1)) {
      if (std::this_thread::get_id() != caller) throw std::runtime_error("helper failed");
      std::this_thread::sleep_for(std::chrono::microseconds(100));  // leaves tasks to the helpers
      ++done;
    }
  };
  try {
    base::RunOnWorkers(kTasks, work);
    ADD_FAILURE() << "the helper's exception was not rethrown";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "helper failed");
  }
  // Each helper failed on its first task; the caller went on with the rest.
  EXPECT_GE(done.load(), kTasks - std::thread::hardware_concurrency());

  // Nothing thrown: nothing rethrown, every task run once.
  std::atomic<size_t> runs{0};
  next = 0;
  base::RunOnWorkers(kTasks, [&] {
    for (size_t i = next.fetch_add(1); i < kTasks; i = next.fetch_add(1)) ++runs;
  });
  EXPECT_EQ(runs.load(), kTasks);
}

}  // namespace
