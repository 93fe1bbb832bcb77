#pragma once
// The core documents the feature rules look features up in, as one file
// "core.dorv.yaml". The lines of the invariant names are noted beside them.

#include <string>

#include "model/fixture.h"
#include "rules/extension_fixture.h"

namespace rules_testing {

inline std::string CoreModel() {
  using testing_model::Doc;
  return Doc("domain", "d") +
         Doc("aggregate", "order",
             "scope: {domain: d, boundedContext: b}\n"
             "invariants:\n"
             "  - name: positive-total\n"  // line 11
             "  - name: has-lines\n"       // line 12
             "  - description: nameless\n"
             "  - name: 5") +
         Doc("aggregate", "stock", "scope: {domain: d, boundedContext: b2}") +
         Doc("aggregate", "quota",
             "scope: {domain: d, boundedContext: b}\n"
             "invariants: [{name: within-limit}]") +  // line 25
         Doc("dynamic-consistency-boundary", "quota",
             "scope: {domain: d, boundedContext: b}\n"
             "invariants: [{name: within-limit}]") +  // line 31
         Doc("process-manager", "fulfilment", "scope: {domain: d}\ntimers: [{name: reminder}, {name: 5}, 7]") +
         Doc("read-model", "orders", "scope: {domain: d, boundedContext: b}") +
         Doc("event", "order-placed", "scope: {domain: d, boundedContext: b, aggregate: order}") +
         Doc("event", "quota-granted", "scope: {domain: d, boundedContext: b}") +
         Doc("event", "stock-moved", "scope: {domain: d, boundedContext: b2, aggregate: stock}") +
         Doc("command", "place-order", "scope: {domain: d, boundedContext: b, aggregate: order}\nactors: [clerk, 7]") +
         Doc("command", "grant-quota",
             "scope: {domain: d, boundedContext: b, dynamicConsistencyBoundary: quota}\n"
             "actors: [clerk]") +
         Doc("command", "cancel-order", "scope: {domain: d, boundedContext: b, aggregate: order}") +
         Doc("command", "move-stock", "scope: {domain: d, boundedContext: b2, aggregate: stock}") +
         Doc("query", "list-orders", "scope: {domain: d, boundedContext: b}") +
         Doc("actor", "clerk", "scope: {domain: d, boundedContext: b}") +
         Doc("actor", "auditor", "scope: {domain: d, boundedContext: b}") +
         Doc("process-manager", "idle", "scope: {domain: d}");
}

// A feature document named `name`: header on lines 1-3, then `rest` (its scope
// and scenarios) from line 4.
inline std::string Feature(std::string_view name, std::string_view rest) {
  return std::string(kFeatureHeader) + "name: " + std::string(name) + "\n" + std::string(rest);
}

// "file:line:column" of the first occurrence of `needle` in `text` at or after
// the byte `from`; where a finding about that node points.
inline std::string Locate(std::string_view file, std::string_view text, std::string_view needle, size_t from = 0) {
  size_t at = text.find(needle, from);
  EXPECT_NE(at, std::string_view::npos) << needle;
  if (at == std::string_view::npos) return "";
  size_t lineStart = text.rfind('\n', at);
  lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
  size_t line = 1;
  for (size_t i = 0; i < lineStart; i++) line += text[i] == '\n';
  return std::string(file) + ":" + std::to_string(line) + ":" + std::to_string(at - lineStart + 1);
}

}  // namespace rules_testing
