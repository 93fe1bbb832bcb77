/*
 * Reports a read-model scenario whose `when.query` names a query that the feature's bounded
 * context does not declare. Check visits the scenarios through ForEachScenario, skips every other
 * variant, and resolves the bare name using the frame's domain and bounded context. The finding
 * points at the query node.
 */
#include <optional>
#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/features.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class ScenarioReferencesUnknownQueryRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/gwt/scenario-references-unknown-query",
        .Severity = diag::Severity::kError,
        .Extension = kGivenWhenThen,
        .Description =
            "A scenario of a read-model feature is triggered by a query, named bare in `when.query` because the "
            "feature's scope fixes the bounded context. The query must be declared in that bounded context; otherwise "
            "the scenario asks a question the model cannot answer. Whether the query reads the feature's own read "
            "model is not examined.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    ForEachScenario(model, [&](const FeatureFrame& frame, const model::ScenarioView& scenario) {
      // Only read-model features trigger their scenarios with a query, so every other variant is
      // skipped.
      if (frame.Variant != kReadModelVariant) return;
      ast::Node query = model::WhenOf(scenario).Query();
      // The query node yields a name only when it holds text.
      std::optional<std::string_view> name = query.Text();
      // A `when.query` that is absent or not text has no name and gives no finding, and a name the
      // lookup finds passes.
      if (!name || model.LookupQuery(frame.Domain, frame.BoundedContext, *name)) return;
      reporter.Report(
          Finding(msg::Sprintf("feature %q scenario %q when references query %q which is not declared in the model",
                               frame.Name, model::NameText(scenario), *name),
                  query.Location()));
    });
  }
};

}  // namespace

// Each call builds a new rule instance that the caller owns.
std::unique_ptr<Rule> NewScenarioReferencesUnknownQueryRule() {
  return std::make_unique<ScenarioReferencesUnknownQueryRule>();
}

}  // namespace rules
