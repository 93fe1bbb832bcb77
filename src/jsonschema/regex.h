#pragma once
// A compiled `pattern` or `patternProperties` expression that the workers
// validating documents match with at the same time.

#include <cstdint>
#include <string>
#include <string_view>

#include <re2/re2.h>

namespace jsonschema {

// RE2 guards the cache its matching builds with a lock that every match takes,
// so threads matching one RE2 at once contend for it. Each thread matches with
// a copy of its own instead, compiled the first time the thread matches.
class Regex {
 public:
  explicit Regex(const std::string& source);
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  bool ok() const { return compiled_.ok(); }
  const std::string& error() const { return compiled_.error(); }

  // Whether the expression matches somewhere in `text`.
  bool PartialMatch(std::string_view text) const;

 private:
  const RE2& ForThisThread() const;

  RE2 compiled_;
  // Names this expression among a thread's copies; unlike an address, never
  // taken again by another expression.
  uint64_t serial_;
};

}  // namespace jsonschema
