// Validation of YAML node trees where they stand: the evaluator over
// yaml::NodeValue, so a document need not be copied into a value first.

#include "jsonschema/evaluate.h"  // IWYU pragma: keep (the instantiation below)

namespace jsonschema {

template std::optional<Error> Schema::Validate(const yaml::NodeValue&) const;
template bool Schema::IsValid(const yaml::NodeValue&) const;
template bool Schema::ValidateEach(const yaml::NodeValue&, const FailureSink&) const;

}  // namespace jsonschema
