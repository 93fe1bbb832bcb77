/*
 * Warns, at a consumer's name, about each pair of bounded contexts that the consumer reaches and
 * no context mapping links. Check gathers the mapped pairs once with MappedBcPairs.
 * ForEachConsumer then hands over each consumer together with a kind label and the bounded-context
 * names it reaches. ReportMissingPairs walks the distinct pairs of those names and reports every
 * pair missing from the set. The rule object keeps no state between checks.
 */
#include <string_view>
#include <vector>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/context_mapping_coverage.h"
#include "rules/finding.h"

namespace rules {
namespace {

class CrossBoundedContextReferenceWithoutMappingRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    // A function-local static, built on the first call and returned by reference afterwards, so
    // every caller sees the same metadata object.
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/cross-bounded-context-reference-without-mapping",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "When an event handler, policy, process manager or read model reaches into two bounded contexts, "
            "through the events it handles, projects or starts on and the commands it emits, it couples those "
            "contexts, and a context mapping should say how: who is upstream, whether a shared kernel or an "
            "anti-corruption layer stands between them, which terms translate into which. The rule warns, at the "
            "consumer's name, about every pair of bounded contexts the consumer reaches that no context mapping "
            "links. A read model also reaches the bounded context it lives in. Bounded contexts are compared by "
            "name alone, whatever their domain, and a mapping links its pair in both directions.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // Gathered before the walk, so each consumer's pairs become set lookups rather than repeated
    // scans of the mappings.
    BcPairSet mapped = MappedBcPairs(model);
    ForEachConsumer(
        model, [&](std::string_view kind, const auto& consumer, const std::vector<std::string_view>& names) {
          ReportMissingPairs(model::NameText(consumer), kind, names, mapped, consumer.Name().Location(), reporter);
        });
  }

 private:
  // Every pair of the consumer's sorted names, in order, that no mapping links.
  static void ReportMissingPairs(std::string_view name, std::string_view kind,
                                 const std::vector<std::string_view>& names, const BcPairSet& mapped,
                                 const diag::Location& location, diag::Reporter& reporter) {
    ForEachDistinctPair(names, [&](const BcPair& pair) {
      // A pair found in the set gives nothing; every other pair gives one finding, all placed at
      // the consumer's name.
      if (mapped.contains(pair)) return;
      reporter.Report(Finding(msg::Sprintf("%s %q crosses bounded contexts %q and %q without a context-mapping "
                                           "linking them",
                                           kind, name, pair.first, pair.second),
                              location));
    });
  }
};

}  // namespace

std::unique_ptr<Rule> NewCrossBoundedContextReferenceWithoutMappingRule() {
  return std::make_unique<CrossBoundedContextReferenceWithoutMappingRule>();
}

}  // namespace rules
