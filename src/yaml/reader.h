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

#include <cstdint>
#include <memory>
#include <optional>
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

// The documents of a stream read before the end or the first error, and that error.
struct Stream {
  std::shared_ptr<const yaml::Tree> Tree;  // never null
  std::optional<base::Error> Error;
};

// Reads `text` as a stream of YAML documents, at most `limit` of them. Documents
// read before a syntax error keep their trees.
Stream ReadStream(std::string_view text, size_t limit = SIZE_MAX);

// How a thread's parser is made ready for its next stream: reset in place,
// keeping its buffers, or freed and created anew. Resetting in place reaches
// into libyaml's parser, so it is done only under the libyaml version the
// reset was written for.
enum class ParserReuse { kResetInPlace, kRecreate };

// kResetInPlace for the libyaml version the reset was written for, else
// kRecreate. The reader asks it once per process with yaml_get_version's answer.
ParserReuse ParserReuseFor(int major, int minor, int patch);

// For tests: every thread makes its parser ready this way from now on; nullopt
// goes back to the way the running libyaml's version gives.
void ForceParserReuse(std::optional<ParserReuse> reuse);

// Every document of the stream, or the first error.
base::Result<std::vector<std::unique_ptr<Document>>> ReadAll(std::string_view text);

}  // namespace yaml
