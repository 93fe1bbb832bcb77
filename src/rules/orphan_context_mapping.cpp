/*
 * Defines a warning rule about context mappings whose bounded contexts no consumer crosses. Check
 * builds the set of traversed bounded-context pairs once with TraversedBcPairs. Then, for each
 * mapping in name order, it takes the mapping's names from ContextMappingBCs and tests every pair
 * of different names against that set. A mapping is reported at its name only when it has at least
 * one distinct pair and none of them is traversed. The message names the first distinct pair.
 */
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

class OrphanContextMappingRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/orphan-context-mapping",
        .Severity = diag::Severity::kWarning,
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
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The set is built once, before the loop, and shared by every mapping tested below.
    BcPairSet traversed = TraversedBcPairs(model);
    for (const model::ContextMappingView& mapping : sortedByName(model.ContextMappings())) {
      std::vector<std::string_view> names = ContextMappingBCs(mapping);
      // Mappings without two different names are skipped here, for example a list holding Sales
      // twice or a single name, since they link no pair.
      if (!HasDistinctPair(names) || AnyPairIsTraversed(names, traversed)) continue;
      // The dereference holds because HasDistinctPair has just confirmed that such a pair exists.
      BcPair pair = *FirstDistinctPair(names);
      reporter.Report(Finding(msg::Sprintf("context-mapping %q links bounded contexts %q and %q, but no consumer in "
                                           "the model crosses them",
                                           model::NameText(mapping), pair.first, pair.second),
                              mapping.Name().Location()));
    }
  }

 private:
  static bool HasDistinctPair(const std::vector<std::string_view>& names) {
    return FirstDistinctPair(names).has_value();
  }

  static bool AnyPairIsTraversed(const std::vector<std::string_view>& names, const BcPairSet& traversed) {
    bool found = false;
    // Every pair is visited even after a match, and found only latches to true. The result is
    // whether at least one pair is in the set.
    ForEachDistinctPair(names, [&](const BcPair& pair) { found = found || traversed.contains(pair); });
    return found;
  }

  // The first pair of different names in list order (i, then j ascending).
  static std::optional<BcPair> FirstDistinctPair(const std::vector<std::string_view>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
      for (size_t j = i + 1; j < names.size(); ++j) {
        // The first unequal pair wins and is passed through CanonicalPair. For the names [A, A,
        // B], the pair i=0, j=1 is equal, so the result comes from i=0, j=2, giving A and B.
        if (names[i] != names[j]) return CanonicalPair(names[i], names[j]);
      }
    }
    return std::nullopt;
  }
};

}  // namespace

std::unique_ptr<Rule> NewOrphanContextMappingRule() { return std::make_unique<OrphanContextMappingRule>(); }

}  // namespace rules
