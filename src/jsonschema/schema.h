#pragma once
// A JSON Schema (draft 2020-12) validator over generic values, or over any
// instance type that reads as one (jsonschema/instance.h).
//
//   jsonschema::Compiler compiler;
//   base::Status added = compiler.AddResource(id, std::move(document));
//   base::Result<jsonschema::Schema> schema = compiler.Compile(id);
//   std::optional<jsonschema::Error> failure = schema->Validate(instance);
//
// A compiled Schema is immutable: compile once, then validate from any number of
// threads at once. Formats are annotations only; `pattern` is an RE2 search
// (unanchored); keywords the validator does not know (`x-dorv-...`, `title`) are
// ignored. `$ref` reaches `$defs` and any other subschema by JSON pointer, `$id`
// and `$anchor`, within a resource and across the resources of one Compiler.
// `$dynamicRef` is resolved like `$ref`, and `$vocabulary` is not read.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "jsonschema/error.h"
#include "jsonschema/instance.h"
#include "value/value.h"

namespace jsonschema {

struct Node;
struct Store;

// Receives the failures of one validation one by one: the causes of the error
// Validate would return, in their order.
using FailureSink = std::function<void(const Error&)>;

class Schema {
 public:
  // The absolute URI of the compiled schema ("https://schemas.dorv.dev/core/v1#").
  const std::string& Location() const;

  // Nullopt when `instance` is valid; otherwise the root of the error tree
  // (kind kSchema) whose causes are the failures.
  std::optional<Error> Validate(const value::Value& instance) const;

  // Only the verdict: faster, as no failure is recorded.
  bool IsValid(const value::Value& instance) const;

  // Validate, with the root's failures handed to `sink` as they are found
  // instead of gathered into one error: for an instance that may fail very
  // often. True when `instance` is valid; then `sink` is never called.
  bool ValidateEach(const value::Value& instance, const FailureSink& sink) const;

  // The same for an instance of any instance type (jsonschema/instance.h), such
  // as a YAML node tree read where it stands; defined in jsonschema/evaluate.h,
  // which the caller includes.
  template <Instance I>
  std::optional<Error> Validate(const I& instance) const;
  template <Instance I>
  bool IsValid(const I& instance) const;
  template <Instance I>
  bool ValidateEach(const I& instance, const FailureSink& sink) const;

 private:
  friend class Compiler;
  Schema(std::shared_ptr<const Store> store, const Node* root) : store_(std::move(store)), root_(root) {}

  std::shared_ptr<const Store> store_;  // keeps every node reachable from root_ alive
  const Node* root_;
};

class Compiler {
 public:
  Compiler();
  ~Compiler();
  Compiler(const Compiler&) = delete;
  Compiler& operator=(const Compiler&) = delete;

  // Registers `document` as the schema resource at `uri` (an absolute URI; a
  // trailing empty fragment "#" is dropped). The `$id`s of the document and of
  // its subschemas, resolved against `uri`, and their `$anchor`s are registered
  // with it. Fails on a relative URI, an unsupported `$schema`, or a URI that is
  // registered already.
  base::Status AddResource(std::string_view uri, value::Value document);

  // Compiles the schema that `uri` names: a registered resource, or a subschema
  // of one by a pointer or anchor fragment. Fails on a keyword value of the
  // wrong form, a pattern that RE2 rejects, or a `$ref` that names nothing.
  base::Result<Schema> Compile(std::string_view uri);

  // Supplies a resource that a `$ref` names and nobody registered (asked with the
  // URI without fragment); nullopt when there is none. Without a loader such a
  // `$ref` fails to compile.
  using Loader = std::function<std::optional<value::Value>(std::string_view uri)>;
  void SetLoader(Loader loader);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace jsonschema
