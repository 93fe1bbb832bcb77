/*
 * Warns about entities that have no schema. Check passes all entities and the Schema accessor to
 * the shared ReportWhereAbsent helper.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class EntityWithoutSchemaRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/entity-without-schema",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "An entity should describe one of its instances as a JSON Schema under `schema`; an identifier taken from"
            " a field of the entity can only be checked against that schema. The built-in schema already requires "
            "`schema`; this rule keeps the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // A presence check: the helper is asked only whether the schema is there, not what it
    // contains.
    ReportWhereAbsent(model.Entities(), &model::EntityView::Schema, "entity %q has no schema", reporter);
  }
};

}  // namespace

// Each call creates a fresh rule object whose ownership passes to the caller.
std::unique_ptr<Rule> NewEntityWithoutSchemaRule() { return std::make_unique<EntityWithoutSchemaRule>(); }

}  // namespace rules
