#pragma once
// SchemaView::HasProperty for a caller that asks the same schemas for many
// names: a process manager's state for the field of each of its timers, a
// command's data for each identifier field of its boundary, an event's data for
// the correlation field of each process manager that consumes it. Each schema's
// `properties` mapping is indexed when the schema is first asked, so a schema of
// n properties asked for n names is read once, not n times.

#include <string_view>

#include <absl/container/flat_hash_map.h>

#include "ast/field_index.h"
#include "ast/node.h"
#include "model/views.h"
#include "yaml/node.h"

namespace model {

// Not for sharing between threads: asking builds indexes.
class SchemaProperties {
 public:
  // SchemaView(schema).HasProperty(name): the schema's `properties` mapping has
  // the key `name` (only direct properties count).
  bool HasProperty(const ast::Node& schema, std::string_view name) {
    if (schema.Kind() != ast::NodeKind::kMapping) return false;
    auto [found, added] = bySchema_.try_emplace(schema.Raw());
    if (added) found->second = ast::FieldIndex(SchemaView(schema).Properties());
    return found->second.HasField(name);
  }

 private:
  // Schema node -> the index of its `properties` (of no key when it has none).
  absl::flat_hash_map<const yaml::RawNode*, ast::FieldIndex> bySchema_;
};

}  // namespace model
