#pragma once
// Tests that compare work spread over the worker pool with one worker, or that
// need a helper thread, show nothing when the process may run on one CPU only:
// the pool then runs everything on the calling thread (base::WorkerCount reads
// the affinity mask, which taskset and container limits narrow).

#include <gtest/gtest.h>

#include "base/workers.h"

// Skips the running test, saying why, when fewer than two CPUs are usable.
#define DORV_SKIP_WITHOUT_SEVERAL_CPUS() \
  if (base::WorkerCount() < 2)           \
  GTEST_SKIP() << "fewer than two usable CPUs: the worker pool runs everything on the calling thread"
