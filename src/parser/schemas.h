#pragma once
// The built-in schemas, compiled once per process and filed under their
// identifiers: the `$id` without its leading "https://", which is what a
// document's apiVersion names.

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "base/error.h"
#include "jsonschema/schema.h"

namespace parser {

// Identifier -> compiled schema, sorted by identifier in byte order.
using SchemaMap = std::map<std::string, jsonschema::Schema, std::less<>>;

// The compiled core and extension schemas. Built at the first call (concurrent
// first calls build once); every later call returns the same map, or the same
// error when the build failed.
const base::Result<SchemaMap>& CompiledSchemas();

// Compiles one schema file's YAML text; returns its identifier and the schema.
base::Result<std::pair<std::string, jsonschema::Schema>> CompileSchema(std::string_view text);

}  // namespace parser
