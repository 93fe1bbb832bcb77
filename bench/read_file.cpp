/*
 * Reads a whole file into a string sized by fstat, then loops over read until that size is
 * reached.
 */
#include "bench/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace bench {

bool ReadFile(const std::string& path, std::string& text) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status;
  bool ok = ::fstat(fd, &status) == 0;
  if (ok) text.resize(static_cast<size_t>(status.st_size));
  for (size_t done = 0; ok && done < text.size();) {
    ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // End of file came early, or read failed: keep only the bytes read; only end of file counts as
    // success.
    if (n <= 0) {
      ok = n == 0;
      text.resize(done);
      break;
    }
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return ok;
}

}  // namespace bench
