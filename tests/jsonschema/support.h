#pragma once
// Test support: JSON test data as generic values (the form the validator
// judges), compiling a schema written as JSON, and the leaves of an error tree.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "jsonschema/schema.h"
#include "value/value.h"

namespace jsonschema_test {

inline value::Value FromJSON(const nlohmann::ordered_json& j) {
  switch (j.type()) {
    case nlohmann::ordered_json::value_t::null: return value::Null{};
    case nlohmann::ordered_json::value_t::boolean: return j.get<bool>();
    case nlohmann::ordered_json::value_t::number_integer: return j.get<int64_t>();
    case nlohmann::ordered_json::value_t::number_unsigned: {
      uint64_t u = j.get<uint64_t>();
      if (u <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(u);
      return static_cast<double>(u);
    }
    case nlohmann::ordered_json::value_t::number_float: return j.get<double>();
    case nlohmann::ordered_json::value_t::string: return j.get<std::string>();
    case nlohmann::ordered_json::value_t::array: {
      value::List list;
      for (const nlohmann::ordered_json& item : j) list.push_back(FromJSON(item));
      return list;
    }
    case nlohmann::ordered_json::value_t::object: {
      value::Map map;
      for (auto it = j.begin(); it != j.end(); ++it) map.push_back({value::Value(it.key()), FromJSON(it.value())});
      return map;
    }
    default: return value::Null{};
  }
}

// Parses JSON text (a test's inline schema or instance).
inline value::Value ParseJSON(std::string_view text) { return FromJSON(nlohmann::ordered_json::parse(text)); }

// Compiles a schema written as JSON under `uri` (or its own $id).
inline jsonschema::Schema CompileJSON(std::string_view text,
                                      std::string_view uri = "https://schemas.dorv.dev/test/v1") {
  jsonschema::Compiler compiler;
  base::Status added = compiler.AddResource(uri, ParseJSON(text));
  EXPECT_TRUE(added) << added.error().Message();
  base::Result<jsonschema::Schema> schema = compiler.Compile(uri);
  if (!schema) ADD_FAILURE() << schema.error().Message();
  return std::move(schema).value();
}

// The errors without causes, depth first, causes in order.
inline void CollectLeaves(const jsonschema::Error& e, std::vector<const jsonschema::Error*>& out) {
  if (e.Causes.empty()) out.push_back(&e);
  for (const jsonschema::Error& cause : e.Causes) CollectLeaves(cause, out);
}
inline std::vector<const jsonschema::Error*> Leaves(const jsonschema::Error& e) {
  std::vector<const jsonschema::Error*> out;
  CollectLeaves(e, out);
  return out;
}

}  // namespace jsonschema_test
