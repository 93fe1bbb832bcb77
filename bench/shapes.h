#pragma once
// Models that stress one dimension each, for bench-shapes: many events in one
// bounded context, one mapping of many unknown keys, many documents in one file,
// many findings in one file or across many files, long sequences, many anchors
// and aliases, many explicit tags; many misspelt references of each kind among
// as many candidates, long misspelt names, same-named events across aggregates,
// many timers and identifier fields naming fields of one large schema; many
// references far from every candidate (word-like names of other consonants,
// random names of one small alphabet) and one long name far from one long
// candidate. Each is built for a size n; the same n always gives the same files.

#include <cstddef>
#include <string_view>
#include <vector>

#include "bench/model_generator.h"

namespace bench {

struct Shape {
  std::string_view Name = {};         // for --shapes
  std::string_view Description = {};  // what the model holds and what n counts
  size_t BaseSize = 0;                // the smaller n at --scale 1
  // When set, lint must report this rule exactly ExpectedCount(n) times: the
  // model is what it claims.
  std::string_view ExpectedRule = {};
  size_t (*ExpectedCount)(size_t n) = [](size_t n) { return n; };
  // Whether each finding of ExpectedRule must be an unresolved reference with a
  // "did you mean" note: the suggestion search ran and found its candidate.
  bool ExpectNotes = false;
  // Whether lint reports errors; without them every rule runs.
  bool WithErrors = false;
  std::vector<ModelFile> (*Build)(size_t n) = nullptr;
};

// Every shape, in the order of the benchmark.
const std::vector<Shape>& Shapes();

}  // namespace bench
