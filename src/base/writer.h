#pragma once
// The output seam: commands and formatters write through a Writer, so tests can
// capture output in memory and write failures come back as errors.

#include <string>
#include <string_view>

#include "base/error.h"

namespace base {

class Writer {
 public:
  virtual ~Writer() = default;
  virtual Status Write(std::string_view text) = 0;
  // The operating-system file descriptor behind this writer, or -1 when there is none.
  virtual int FileDescriptor() const { return -1; }
};

// Writes to an open file descriptor of the process (standard output, standard error).
class FileWriter final : public Writer {
 public:
  explicit FileWriter(int fd) : fd_(fd) {}
  Status Write(std::string_view text) override;
  int FileDescriptor() const override { return fd_; }

 private:
  int fd_;
};

// Collects everything written, for tests and for output assembled before it is shown.
class StringWriter final : public Writer {
 public:
  Status Write(std::string_view text) override {
    text_.append(text);
    return Status::Ok();
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// The process's standard streams.
Writer& Stdout();
Writer& Stderr();

// True only for a writer on an operating-system file that is a terminal.
bool WriterIsTerminal(const Writer& writer);

}  // namespace base
