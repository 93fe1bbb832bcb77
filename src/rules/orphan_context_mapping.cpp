#include <optional>
#include <string_view>
#include <vector>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/context_mapping_coverage.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class orphanContextMappingRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/modeling/orphan-context-mapping",
        .Severity = diag::Severity::Warning,
        .Extension = kCore,
        .Description =
            "A context mapping documents how two bounded contexts relate, and in the model that relation shows in "
            "the consumers that cross it: the event handlers, policies, process managers and read models that "
            "reach into both. A mapping between two bounded contexts that no consumer crosses describes an "
            "integration the model does not contain; either the consumers are missing or the mapping is stale. "
            "The rule warns about every such mapping, naming the two bounded contexts in byte order. Bounded "
            "contexts are compared by name alone, whatever their domain. A mapping with an external system as one "
            "endpoint, or one whose two participants are the same bounded context, links no pair and is never "
            "reported.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    bcPairSet traversed = traversedBCPairs(model);
    for (const model::ContextMappingView& mapping : sortedByName(model.ContextMappings)) {
      std::vector<std::string_view> names = contextMappingBCs(mapping);
      if (!hasDistinctPair(names) || anyPairIsTraversed(names, traversed)) continue;
      bcPair pair = *firstDistinctPair(names);
      reporter.Report(finding(msg::Sprintf("context-mapping %q links bounded contexts %q and %q, but no consumer in "
                                           "the model crosses them",
                                           model::NameText(mapping), pair.first, pair.second),
                              mapping.Name().Location()));
    }
  }

 private:
  static bool hasDistinctPair(const std::vector<std::string_view>& names) {
    return firstDistinctPair(names).has_value();
  }

  static bool anyPairIsTraversed(const std::vector<std::string_view>& names, const bcPairSet& traversed) {
    bool found = false;
    forEachDistinctPair(names, [&](const bcPair& pair) { found = found || traversed.contains(pair); });
    return found;
  }

  // The first pair of different names in list order (i, then j ascending).
  static std::optional<bcPair> firstDistinctPair(const std::vector<std::string_view>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
      for (size_t j = i + 1; j < names.size(); ++j) {
        if (names[i] != names[j]) return canonicalPair(names[i], names[j]);
      }
    }
    return std::nullopt;
  }
};

}  // namespace

std::unique_ptr<Rule> newOrphanContextMappingRule() { return std::make_unique<orphanContextMappingRule>(); }

}  // namespace rules
