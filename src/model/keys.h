#pragma once
// Composite keys: how the model names an element by its `name` and the parts of
// its `scope`, joined by "/" without escaping. A missing scope part is the empty
// text, so a key always has all its separators (an aggregate without scope is
// "//name", a free-standing event "d/b//name").

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ast/node.h"

namespace model {

// How a kind builds its key from the scope: which scope parts precede the name.
enum class KeyShape { kNameOnly, kDomain, kDomainContext, kEvent, kCommand, kFeature, kDomainStory };

// The texts a composite key joins, in order: the scope parts, then the name.
struct KeyParts {
  std::array<std::string_view, 4> Part{};
  size_t Count = 0;
  std::span<const std::string_view> Parts() const { return {Part.data(), Count}; }
};

// How many texts a key of that shape joins.
constexpr size_t KeyPartCount(KeyShape shape) {
  switch (shape) {
    case KeyShape::kNameOnly: return 1;
    case KeyShape::kDomain:
    case KeyShape::kDomainStory: return 2;
    case KeyShape::kDomainContext: return 3;
    case KeyShape::kEvent:
    case KeyShape::kCommand:
    case KeyShape::kFeature: break;
  }
  return 4;
}

// Whether the shape is one of the core kinds', whose keys are made of scope
// parts and the name alone.
constexpr bool IsCoreShape(KeyShape shape) { return shape != KeyShape::kFeature && shape != KeyShape::kDomainStory; }

// The parts of the key of a document of a core kind's shape, from its name text
// and its `scope` node (for a command the unit is its aggregate, else its dynamic
// consistency boundary); nullopt for the shapes of the extension kinds.
std::optional<KeyParts> CoreKeyParts(KeyShape shape, std::string_view name, const ast::Node& scope);

// The same for a shape known to be a core kind's: it does not compile for
// another shape, so it needs no check at run time.
template <KeyShape Shape>
requires(IsCoreShape(Shape)) KeyParts CoreKeyParts(std::string_view name, const ast::Node& scope) {
  return *CoreKeyParts(Shape, name, scope);
}

// The key of a document of any shape from its name text and its `scope` node:
// the core parts joined, the feature unit for a feature, domain/name for a
// domain-storytelling kind.
std::string KeyOfShape(KeyShape shape, std::string_view name, const ast::Node& scope);

// The parts joined by "/" into `key`, which is cleared first: a caller that looks
// many keys up joins them into one buffer.
void JoinKey(std::string& key, std::span<const std::string_view> parts);

// The text of one key of a `scope` mapping; empty when the scope is absent, the
// key is missing or its value is not text.
std::string_view ScopeText(const ast::Node& scope, std::string_view key);

// The unit a feature is filed under: the first non-empty scope text of
// "aggregate", "dynamicConsistencyBoundary", "processManager", "readModel".
std::string_view FeatureUnit(const ast::Node& scope);

// domain/name
std::string SubdomainKey(std::string_view domain, std::string_view name);
std::string BoundedContextKey(std::string_view domain, std::string_view name);
std::string EventHandlerKey(std::string_view domain, std::string_view name);
std::string PolicyKey(std::string_view domain, std::string_view name);
std::string ProcessManagerKey(std::string_view domain, std::string_view name);
std::string ExternalSystemKey(std::string_view domain, std::string_view name);
// domain/boundedContext/name
std::string AggregateKey(std::string_view domain, std::string_view boundedContext, std::string_view name);
std::string DynamicConsistencyBoundaryKey(std::string_view domain, std::string_view boundedContext,
                                          std::string_view name);
std::string ReadModelKey(std::string_view domain, std::string_view boundedContext, std::string_view name);
std::string QueryKey(std::string_view domain, std::string_view boundedContext, std::string_view name);
std::string EntityKey(std::string_view domain, std::string_view boundedContext, std::string_view name);
std::string ValueObjectKey(std::string_view domain, std::string_view boundedContext, std::string_view name);
std::string DomainServiceKey(std::string_view domain, std::string_view boundedContext, std::string_view name);
std::string ActorKey(std::string_view domain, std::string_view boundedContext, std::string_view name);
// domain/boundedContext/aggregate/name; aggregate empty for a free-standing event.
std::string EventKey(std::string_view domain, std::string_view boundedContext, std::string_view aggregate,
                     std::string_view name);
// domain/boundedContext/unit/name; unit = the aggregate, else the dynamic consistency boundary.
std::string CommandKey(std::string_view domain, std::string_view boundedContext, std::string_view unit,
                       std::string_view name);
// domain/boundedContext/unit/name; unit = FeatureUnit of the scope.
std::string FeatureKey(std::string_view domain, std::string_view boundedContext, std::string_view unit,
                       std::string_view name);
// domain/name: how the resolver files domain stories (any domain-storytelling kind).
std::string DomainStoryKey(std::string_view domain, std::string_view name);

// The key of a document of one of the eighteen core kinds; nullopt when the kind
// is not a core kind or the first `name` value is not text.
std::optional<std::string> KeyForCoreDocument(const ast::Node& document, std::string_view kind);
// The same from the name text and the `scope` node already read from the document.
std::optional<std::string> KeyForCoreDocument(std::string_view kind, std::string_view name, const ast::Node& scope);

// The key of a given-when-then document: only the kind "feature" has one.
std::optional<std::string> KeyForGivenWhenThenDocument(const ast::Node& document, std::string_view kind);
std::optional<std::string> KeyForGivenWhenThenDocument(std::string_view kind, std::string_view name,
                                                       const ast::Node& scope);

}  // namespace model
