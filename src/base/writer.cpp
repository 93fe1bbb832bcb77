/*
 * Writes through a raw file descriptor until every byte is taken. The standard streams are
 * function-local FileWriters made on first use.
 */
#include "base/writer.h"

#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace base {

Status FileWriter::Write(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd_, text.data(), text.size());
    if (n < 0) {
      // An interrupted write is retried, and a short write only advances past the bytes written.
      if (errno == EINTR) continue;
      return Error(std::string("write error: ") + std::strerror(errno));
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  return Status::Ok();
}

Writer& Stdout() {
  static FileWriter writer(STDOUT_FILENO);
  return writer;
}

Writer& Stderr() {
  static FileWriter writer(STDERR_FILENO);
  return writer;
}

bool WriterIsTerminal(const Writer& writer) {
  int fd = writer.FileDescriptor();
  return fd >= 0 && ::isatty(fd) == 1;
}

}  // namespace base
