/*
 * Reads a file whole into one string and runs libyaml's event parser over that text, building
 * nothing and only counting events and document starts into counts that the caller owns and may
 * sum over many files.
 */
#include "bench/floor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <yaml.h>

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
    // End of file before the size that fstat gave, or a read error: the text is cut to the bytes
    // read, and only the former counts as success.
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

bool ParseEvents(const std::string& text, EventCounts& counts) {
  yaml_parser_t parser;
  if (!yaml_parser_initialize(&parser)) return false;
  yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  bool ok = true;
  for (bool done = false; !done;) {
    yaml_event_t event;
    if (!yaml_parser_parse(&parser, &event)) {
      ok = false;
      break;
    }
    counts.events += 1;
    if (event.type == YAML_DOCUMENT_START_EVENT) counts.documents += 1;
    done = event.type == YAML_STREAM_END_EVENT;
    yaml_event_delete(&event);
  }
  yaml_parser_delete(&parser);
  return ok;
}

}  // namespace bench
