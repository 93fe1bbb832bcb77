#include "rules/catalog.h"
#include "rules/completeness.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class entityWithoutIdentifiedByRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/modeling/entity-without-identified-by",
        .Severity = diag::Severity::Warning,
        .Extension = kCore,
        .Description =
            "What sets an entity apart from a value object is its identity, so every entity should say under "
            "`identifiedBy` where its identifier comes from: a field of its schema or a fixed value. The built-in "
            "schema already requires `identifiedBy`; this rule keeps the requirement independently of the schema.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    reportWhereAbsent(model.Entities, &model::EntityView::IdentifiedBy, "entity %q has no identifiedBy", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> newEntityWithoutIdentifiedByRule() { return std::make_unique<entityWithoutIdentifiedByRule>(); }

}  // namespace rules
