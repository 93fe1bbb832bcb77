#pragma once
// Output handed to the writer in pieces of modest size as it is formatted, so
// that a long list of findings is never held whole as one text.

#include <cstddef>
#include <string>

#include "base/error.h"
#include "base/writer.h"

namespace reporter {

class ChunkedOutput {
 public:
  // The size from which what has gathered is written: a pipe's buffer.
  static constexpr size_t kPieceSize = size_t{64} * 1024;

  explicit ChunkedOutput(base::Writer& writer) : writer_(writer) {}
  ChunkedOutput(const ChunkedOutput&) = delete;
  ChunkedOutput& operator=(const ChunkedOutput&) = delete;

  // Where the formatter appends; the next Pass or Finish writes what it holds.
  std::string& Text() { return text_; }

  // Writes what has gathered once it reaches the piece size. A write error is
  // returned unchanged; the formatter then stops.
  base::Status Pass() { return text_.size() < kPieceSize ? base::Status::Ok() : Flush(); }
  // Writes what is left; nothing at all when nothing is.
  base::Status Finish() { return text_.empty() ? base::Status::Ok() : Flush(); }

 private:
  base::Status Flush() {
    base::Status written = writer_.Write(text_);
    text_.clear();
    return written;
  }

  base::Writer& writer_;
  std::string text_;
};

}  // namespace reporter
