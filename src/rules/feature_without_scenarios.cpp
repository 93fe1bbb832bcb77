/*
 * Defines a warning rule about features whose `scenarios` node holds no items. Check walks the
 * features in name order, so findings come out in a stable order. Each finding is placed on the
 * feature's name.
 */
#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"

namespace rules {
namespace {

class FeatureWithoutScenariosRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/gwt/feature-without-scenarios",
        .Severity = diag::Severity::kWarning,
        .Extension = kGivenWhenThen,
        .Description =
            "A feature specifies the behaviour of one consistency unit through its scenarios; a feature without "
            "scenarios is an intention, not a specification, and checks nothing about the unit it names. The built-in "
            "given-when-then schema already requires at least one scenario; this rule keeps the requirement "
            "independently of the schema, so that a feature that reaches the rules without validation is still "
            "reported.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::FeatureView& feature : model.FeaturesByName()) {
      // Only the item count matters here. A feature with one or more items is skipped whatever
      // those items contain.
      if (feature.Scenarios().SeqSize() != 0) continue;
      // The finding points at the feature's name node, since there are no scenarios to point at,
      // and it carries no related notes.
      reporter.Report(
          Finding(msg::Sprintf("feature %q has no scenarios", model::NameText(feature)), feature.Name().Location()));
    }
  }
};

}  // namespace

std::unique_ptr<Rule> NewFeatureWithoutScenariosRule() { return std::make_unique<FeatureWithoutScenariosRule>(); }

}  // namespace rules
