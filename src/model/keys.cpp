/*
 * Builds composite keys for model documents by joining scope parts and the name with "/".
 * CoreKeyParts chooses, per KeyShape, which scope texts come before the name. KeyOfShape joins
 * those parts, or hands features and domain stories to their own builders. The per-kind functions
 * such as AggregateKey go through KeyOf, which checks at compile time that the number of parts
 * matches the shape in the kind's row. The KeyFor...Document functions read `name` and `scope`
 * from a document and look the kind up before building.
 */
#include "model/keys.h"

#include <initializer_list>

#include "model/kinds.h"

namespace model {

namespace {

std::string Join(std::initializer_list<std::string_view> parts) {
  std::string key;
  // The initializer list is exposed as a span of views so JoinKey can join it without copying the
  // texts first.
  JoinKey(key, std::span<const std::string_view>(parts.begin(), parts.size()));
  return key;
}

// The key of a document of View's kind from its parts, which must be as many as
// the kind's shape joins.
template <class View, class... Parts>
std::string KeyOf(const Parts&... parts) {
  // Example: AggregateKey passes three parts, so the shape in AggregateView's row must join three;
  // a mismatch fails the build.
  static_assert(sizeof...(Parts) == KeyPartCount(RowOf<View>().Shape));
  return Join({parts...});
}

}  // namespace

void JoinKey(std::string& key, std::span<const std::string_view> parts) {
  // Sizes the result exactly: one separator between each pair of parts, plus every part's length,
  // so the reserve below prevents regrowth. No parts gives an empty key.
  size_t size = parts.empty() ? 0 : parts.size() - 1;
  for (std::string_view part : parts) size += part.size();
  // Clearing first lets a caller reuse one buffer across many keys.
  key.clear();
  key.reserve(size);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) key += '/';
    key += parts[i];
  }
}

std::optional<KeyParts> CoreKeyParts(KeyShape shape, std::string_view name, const ast::Node& scope) {
  // Both texts are read once for every shape, even for shapes that do not use them; a missing part
  // reads as empty.
  std::string_view domain = ScopeText(scope, "domain");
  std::string_view context = ScopeText(scope, "boundedContext");
  switch (shape) {
    case KeyShape::kNameOnly: return KeyParts{{name}, 1};
    case KeyShape::kDomain: return KeyParts{{domain, name}, 2};
    case KeyShape::kDomainContext: return KeyParts{{domain, context, name}, 3};
    // Example: domain "sales", context "billing", no aggregate and name "Paid" give the parts
    // "sales", "billing", "" and "Paid", which join to "sales/billing//Paid".
    case KeyShape::kEvent: return KeyParts{{domain, context, ScopeText(scope, "aggregate"), name}, 4};
    case KeyShape::kCommand: {
      std::string_view unit = ScopeText(scope, "aggregate");
      // A command without an aggregate is filed under its dynamic consistency boundary instead.
      if (unit.empty()) unit = ScopeText(scope, "dynamicConsistencyBoundary");
      return KeyParts{{domain, context, unit, name}, 4};
    }
    case KeyShape::kFeature:
    // Feature and domain-story shapes get nullopt here; KeyOfShape builds their keys separately.
    case KeyShape::kDomainStory: break;
  }
  return std::nullopt;
}

std::string KeyOfShape(KeyShape shape, std::string_view name, const ast::Node& scope) {
  std::string_view domain = ScopeText(scope, "domain");
  switch (shape) {
    // These two shapes return before the core path, so the dereference below only ever sees shapes
    // for which CoreKeyParts returns parts.
    case KeyShape::kFeature: return FeatureKey(domain, ScopeText(scope, "boundedContext"), FeatureUnit(scope), name);
    case KeyShape::kDomainStory: return DomainStoryKey(domain, name);
    default: break;
  }
  std::string key;
  JoinKey(key, CoreKeyParts(shape, name, scope)->Parts());
  return key;
}

std::string_view ScopeText(const ast::Node& scope, std::string_view key) {
  // An absent scope, a missing key or a non-text value all give an empty view.
  return scope.Field(key).Text().value_or(std::string_view());
}

std::string_view FeatureUnit(const ast::Node& scope) {
  // The order sets precedence: when both an aggregate and a read model are given, the aggregate is
  // the unit.
  for (std::string_view key : {"aggregate", "dynamicConsistencyBoundary", "processManager", "readModel"}) {
    std::string_view unit = ScopeText(scope, key);
    if (!unit.empty()) return unit;
  }
  return {};
}

// Each wrapper passes its parts in the order its shape joins them, with the name last.
std::string SubdomainKey(std::string_view d, std::string_view n) { return KeyOf<SubdomainView>(d, n); }
std::string BoundedContextKey(std::string_view d, std::string_view n) { return KeyOf<BoundedContextView>(d, n); }
std::string EventHandlerKey(std::string_view d, std::string_view n) { return KeyOf<EventHandlerView>(d, n); }
std::string PolicyKey(std::string_view d, std::string_view n) { return KeyOf<PolicyView>(d, n); }
std::string ProcessManagerKey(std::string_view d, std::string_view n) { return KeyOf<ProcessManagerView>(d, n); }
std::string ExternalSystemKey(std::string_view d, std::string_view n) { return KeyOf<ExternalSystemView>(d, n); }
std::string DomainStoryKey(std::string_view d, std::string_view n) { return KeyOf<DomainStoryView>(d, n); }

std::string AggregateKey(std::string_view d, std::string_view b, std::string_view n) {
  return KeyOf<AggregateView>(d, b, n);
}
std::string DynamicConsistencyBoundaryKey(std::string_view d, std::string_view b, std::string_view n) {
  return KeyOf<DynamicConsistencyBoundaryView>(d, b, n);
}
std::string ReadModelKey(std::string_view d, std::string_view b, std::string_view n) {
  return KeyOf<ReadModelView>(d, b, n);
}
std::string QueryKey(std::string_view d, std::string_view b, std::string_view n) { return KeyOf<QueryView>(d, b, n); }
std::string EntityKey(std::string_view d, std::string_view b, std::string_view n) { return KeyOf<EntityView>(d, b, n); }
std::string ValueObjectKey(std::string_view d, std::string_view b, std::string_view n) {
  return KeyOf<ValueObjectView>(d, b, n);
}
std::string DomainServiceKey(std::string_view d, std::string_view b, std::string_view n) {
  return KeyOf<DomainServiceView>(d, b, n);
}
std::string ActorKey(std::string_view d, std::string_view b, std::string_view n) { return KeyOf<ActorView>(d, b, n); }

std::string EventKey(std::string_view d, std::string_view b, std::string_view a, std::string_view n) {
  return KeyOf<EventView>(d, b, a, n);
}
std::string CommandKey(std::string_view d, std::string_view b, std::string_view u, std::string_view n) {
  return KeyOf<CommandView>(d, b, u, n);
}
std::string FeatureKey(std::string_view d, std::string_view b, std::string_view u, std::string_view n) {
  return KeyOf<FeatureView>(d, b, u, n);
}

std::optional<std::string> KeyForCoreDocument(const ast::Node& document, std::string_view kind) {
  std::optional<std::string_view> name = document.Field("name").Text();
  if (!name) return std::nullopt;
  // When `name` is not text, no key is built, even for a known kind.
  return KeyForCoreDocument(kind, *name, document.Field("scope"));
}

std::optional<std::string> KeyForCoreDocument(std::string_view kind, std::string_view name, const ast::Node& scope) {
  const KindRow* row = FindCoreKind(kind);
  // An unknown kind gives nullopt; a known kind always gets a key, because KeyOfShape cannot fail.
  if (!row) return std::nullopt;
  return KeyOfShape(row->Shape, name, scope);
}

std::optional<std::string> KeyForGivenWhenThenDocument(const ast::Node& document, std::string_view kind) {
  std::optional<std::string_view> name = document.Field("name").Text();
  if (!name) return std::nullopt;
  return KeyForGivenWhenThenDocument(kind, *name, document.Field("scope"));
}

std::optional<std::string> KeyForGivenWhenThenDocument(std::string_view kind, std::string_view name,
                                                       const ast::Node& scope) {
  // Only the feature kind has a key, and it is compared against the feature row's kind text.
  if (kind != kFeatureKind.Kind) return std::nullopt;
  return KeyOfShape(KeyShape::kFeature, name, scope);
}

}  // namespace model
