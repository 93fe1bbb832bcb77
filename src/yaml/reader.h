#pragma once
// Reads a YAML stream with libyaml's event parser, one document at a time, into
// node trees (yaml/node.h). Documents read before a syntax error keep their trees.
//
// Error texts are "yaml: line N: <problem>", N being 1-based:
//  - scanner and parser errors: the line where libyaml detected the problem (its
//    problem mark, 0-based, plus one), not the line of the enclosing construct
//    (its context mark); a problem found at the very end of a stream that ends
//    with a line break is on the stream's last line;
//  - invalid input bytes (libyaml's reader errors): the line holding the byte;
//  - an alias to an anchor not defined before it, a document nested too deeply:
//    the line of that node.
// "line N: " is left out only where no position is known: running out of memory,
// or a reader error in a UTF-16 stream.

#include <memory>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "yaml/node.h"

namespace yaml {

// The deepest nesting of mappings and sequences a document may have. Deeper
// documents are refused, so that no recursive walk over a tree or a decoded
// value (destroying one included) can exhaust the stack, even in an
// unoptimised build or on a thread's smaller stack. Model documents nest a
// dozen levels at most.
inline constexpr int kMaxDepth = 1000;

class StreamReader {
 public:
  // `text` is the whole stream; it must outlive the reader (not the documents).
  explicit StreamReader(std::string_view text);
  ~StreamReader();
  StreamReader(const StreamReader&) = delete;
  StreamReader& operator=(const StreamReader&) = delete;

  // The next document; null at the end of the stream; an Error when the stream
  // cannot be read further. After the end or an error every call returns the same.
  base::Result<std::unique_ptr<Document>> Next();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Every document of the stream, or the first error.
base::Result<std::vector<std::unique_ptr<Document>>> ReadAll(std::string_view text);

}  // namespace yaml
