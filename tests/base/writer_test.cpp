/*
 * Checks WriterIsTerminal: an in-memory writer, a pipe and /dev/null are not terminals, while the
 * slave side of a pseudo-terminal is one until it is closed. Only the terminal part is skipped
 * where openpty fails.
 */
#include "base/writer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace base {
namespace {

TEST(WriterIsTerminal, OnlyAFileDescriptorOnATerminal) {
  StringWriter memory;
  EXPECT_FALSE(WriterIsTerminal(memory));

  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  EXPECT_FALSE(WriterIsTerminal(FileWriter(pipeFds[1])));
  close(pipeFds[0]);
  close(pipeFds[1]);

  int devNull = open("/dev/null", O_WRONLY);
  EXPECT_FALSE(WriterIsTerminal(FileWriter(devNull)));
  close(devNull);

  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) GTEST_SKIP() << "no pseudo-terminal available";
  EXPECT_TRUE(WriterIsTerminal(FileWriter(slave)));
  close(master);
  close(slave);
  EXPECT_FALSE(WriterIsTerminal(FileWriter(slave)));  // closed descriptor
}

}  // namespace
}  // namespace base
