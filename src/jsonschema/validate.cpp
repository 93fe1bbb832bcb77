// Validation of generic values: the evaluator over values as they are.

#include "jsonschema/evaluate.h"

namespace jsonschema {

// Explicit instantiations of the template members for ValueInstance, so the evaluator's template
// code from evaluate.h is compiled here for generic values.
template std::optional<Error> Schema::Validate(const ValueInstance&) const;
template bool Schema::IsValid(const ValueInstance&) const;
template bool Schema::ValidateEach(const ValueInstance&, const FailureSink&) const;

// Wraps the value in a ValueInstance and evaluates it from the root schema node; root_ is
// dereferenced, so it must be set, and the two overloads below work the same way for IsValid and
// ValidateEach.
std::optional<Error> Schema::Validate(const value::Value& instance) const {
  return ValidateAgainst(*root_, ValueInstance(instance));
}

bool Schema::IsValid(const value::Value& instance) const { return IsValidAgainst(*root_, ValueInstance(instance)); }

bool Schema::ValidateEach(const value::Value& instance, const FailureSink& sink) const {
  return ValidateEachAgainst(*root_, ValueInstance(instance), sink);
}

}  // namespace jsonschema
