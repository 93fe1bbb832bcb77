/*
 * Reports entities whose schema-sourced identifier names a field missing from the direct
 * properties of the entity's schema. Check passes all entities, the source string, the Schema
 * accessor and the message to the shared ReportUndeclaredIdentifierFields helper.
 */
#include "rules/catalog.h"
#include "rules/field_references.h"

namespace rules {
namespace {

class EntityIdentifiedByFieldRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/structure/entity-identified-by-field",
        .Severity = diag::Severity::kError,
        .Extension = kCore,
        .Description =
            "An entity whose `identifiedBy` has the source `schema` is identified by one field of its instances, "
            "named in `field`. That field must be declared directly under `properties` of the entity's `schema`; "
            "otherwise the identity the entity is defined by points at nothing. Only the direct properties count: "
            "a field defined only in a nested object, through `$ref` or through `allOf` is not found, and a "
            "`schema` without `properties` declares no field at all. A `static` identifier names no field and is "
            "not checked. The finding points at the `field` value.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // "schema" is the identifier source this rule concerns. EntityView::Schema gives the schema
    // searched, and the message takes the entity's name and the missing field.
    ReportUndeclaredIdentifierFields(model.Entities(), "schema", &model::EntityView::Schema,
                                     "entity %q identifiedBy.field %q is not declared in schema.properties", reporter);
  }
};

}  // namespace

// Each call creates a fresh rule object whose ownership passes to the caller.
std::unique_ptr<Rule> NewEntityIdentifiedByFieldRule() { return std::make_unique<EntityIdentifiedByFieldRule>(); }

}  // namespace rules
