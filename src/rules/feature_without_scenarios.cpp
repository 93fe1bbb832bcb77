#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class featureWithoutScenariosRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/gwt/feature-without-scenarios",
        .Severity = diag::Severity::Warning,
        .Extension = kGivenWhenThen,
        .Description =
            "A feature specifies the behaviour of one consistency unit through its scenarios; a feature without "
            "scenarios is an intention, not a specification, and checks nothing about the unit it names. The built-in "
            "given-when-then schema already requires at least one scenario; this rule keeps the requirement "
            "independently of the schema, so that a feature that reaches the rules without validation is still "
            "reported.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::FeatureView& feature : featuresByName(model)) {
      if (feature.Scenarios().SeqSize() != 0) continue;
      reporter.Report(
          finding(msg::Sprintf("feature %q has no scenarios", model::NameText(feature)), feature.Name().Location()));
    }
  }
};

}  // namespace

std::unique_ptr<Rule> newFeatureWithoutScenariosRule() { return std::make_unique<featureWithoutScenariosRule>(); }

}  // namespace rules
