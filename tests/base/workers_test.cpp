#include "base/workers.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "several_cpus.h"

namespace {

// An exception on a helper thread would end the process (std::terminate) if it
// left the thread; the pool carries it to the caller after every thread is done.
TEST(RunOnWorkersTest, CarriesAHelperThreadsExceptionToTheCaller) {
  DORV_SKIP_WITHOUT_SEVERAL_CPUS();
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  // The caller takes no task before a helper has failed on one, however late
  // the helpers start; the deadline only keeps a pool that started none from
  // hanging the test.
  std::mutex guard;
  std::condition_variable failed;
  bool helperFailed = false;
  constexpr size_t kTasks = 64;
  auto work = [&] {
    if (std::this_thread::get_id() == caller) {
      std::unique_lock lock(guard);
      EXPECT_TRUE(failed.wait_for(lock, std::chrono::seconds(60), [&] { return helperFailed; }))
          << "no helper thread took a task";
    }
    for (size_t i = next.fetch_add(1); i < kTasks; i = next.fetch_add(1)) {
      if (std::this_thread::get_id() != caller) {
        {
          std::lock_guard lock(guard);
          helperFailed = true;
        }
        failed.notify_all();
        throw std::runtime_error("helper failed");
      }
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
  EXPECT_GE(done.load(), kTasks - base::WorkerCount());

  // Nothing thrown: nothing rethrown, every task run once.
  std::atomic<size_t> runs{0};
  next = 0;
  base::RunOnWorkers(kTasks, [&] {
    for (size_t i = next.fetch_add(1); i < kTasks; i = next.fetch_add(1)) ++runs;
  });
  EXPECT_EQ(runs.load(), kTasks);
}

// Runs `body` with the calling thread bound to its first allowed CPU, then puts
// the mask back; the pool reads the mask of the thread that calls it.
template <class Body>
void OnOneCpu(Body body) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  body();
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

// Work that records every thread it ran on.
struct ThreadLog {
  std::function<void()> Work(size_t tasks) {
    return [this, tasks] {
      for (size_t i = Next.fetch_add(1); i < tasks; i = Next.fetch_add(1)) {
        std::lock_guard lock(Guard);
        Threads.insert(std::this_thread::get_id());
      }
    };
  }
  std::atomic<size_t> Next{0};
  std::mutex Guard;
  std::set<std::thread::id> Threads;
};

TEST(RunOnWorkersTest, OneAllowedCpuRunsEverythingOnTheCallingThread) {
  OnOneCpu([] {
    EXPECT_EQ(base::WorkerCount(), 1u);
    ThreadLog log;
    base::RunOnWorkers(64, log.Work(64));
    EXPECT_EQ(log.Threads, std::set<std::thread::id>{std::this_thread::get_id()});
  });
}

TEST(RunOnWorkersTest, TheLimitCapsThePoolAndNeverRaisesIt) {
  const size_t cpus = base::WorkerCount();
  base::LimitWorkers(1);
  EXPECT_EQ(base::WorkerCount(), 1u);
  ThreadLog log;
  base::RunOnWorkers(64, log.Work(64));
  EXPECT_EQ(log.Threads, std::set<std::thread::id>{std::this_thread::get_id()});
  base::LimitWorkers(cpus + 100);
  EXPECT_EQ(base::WorkerCount(), cpus);
  base::LimitWorkers(0);
  EXPECT_EQ(base::WorkerCount(), cpus);
}

TEST(RunOnWorkersTest, NeverStartsMoreThreadsThanAsked) {
  ThreadLog log;
  base::RunOnWorkers(2, log.Work(1000));
  EXPECT_LE(log.Threads.size(), 2u);
}

// Whatever order the tasks come in, the lowest value stays, and a value is
// never raised.
TEST(LowerToTest, KeepsTheLowestOfAllTasks) {
  std::atomic<size_t> first = 1000;
  base::RunTasks(1000, [&](size_t i) { base::LowerTo(first, (i * 7919 + 13) % 1000 + 5); });
  EXPECT_EQ(first.load(), 5u);
  base::LowerTo(first, 9);
  EXPECT_EQ(first.load(), 5u);
}

}  // namespace
