// Validation of generic values: the evaluator over values as they are.

#include "jsonschema/evaluate.h"

namespace jsonschema {

template std::optional<Error> Schema::Validate(const ValueInstance&) const;
template bool Schema::IsValid(const ValueInstance&) const;

std::optional<Error> Schema::Validate(const value::Value& instance) const {
  return ValidateAgainst(*root_, ValueInstance(instance));
}

bool Schema::IsValid(const value::Value& instance) const { return IsValidAgainst(*root_, ValueInstance(instance)); }

}  // namespace jsonschema
