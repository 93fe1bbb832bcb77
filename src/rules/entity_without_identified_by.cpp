/*
 * Warns about entities that have no identifiedBy at all. Check passes all entities and the
 * IdentifiedBy accessor to the shared ReportWhereAbsent helper.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class EntityWithoutIdentifiedByRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/entity-without-identified-by",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "What sets an entity apart from a value object is its identity, so every entity should say under "
            "`identifiedBy` where its identifier comes from: a field of its schema or a fixed value. The built-in "
            "schema already requires `identifiedBy`; this rule keeps the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The helper is chosen for presence rather than emptiness, because identifiedBy is tested for
    // being there at all, not for the length of a list.
    ReportWhereAbsent(model.Entities(), &model::EntityView::IdentifiedBy, "entity %q has no identifiedBy", reporter);
  }
};

}  // namespace

// Each call creates a fresh rule object whose ownership passes to the caller.
std::unique_ptr<Rule> NewEntityWithoutIdentifiedByRule() { return std::make_unique<EntityWithoutIdentifiedByRule>(); }

}  // namespace rules
