// Compiled, not run: a rule's message pattern is checked against what its report
// helper fills in. Without a CASE_ macro every call below matches and the file
// compiles; each CASE_ macro swaps in one pattern short of, or past, the helper's
// arguments, and the file must then fail to compile with the pattern's complaint.

#include "diag/diagnostic.h"
#include "model/model.h"
#include "msg/format.h"
#include "rules/completeness.h"
#include "rules/features.h"
#include "rules/field_references.h"
#include "rules/relationships.h"

namespace rules {

void messagePatternsOfTheReportHelpers(const model::Model& model, diag::Reporter& reporter) {
#if defined(CASE_SPRINTF)
  reporter.Report(Finding(msg::Sprintf("actor %q has no type"), {}));
#else
  reporter.Report(Finding(msg::Sprintf("actor %q has no type", "clerk"), {}));
#endif

#if defined(CASE_ABSENT)
  ReportWhereAbsent(model.Actors(), &model::ActorView::Type, "actor has no type", reporter);
#else
  ReportWhereAbsent(model.Actors(), &model::ActorView::Type, "actor %q has no type", reporter);
#endif

#if defined(CASE_EMPTY)
  ReportWhereEmpty(model.Policies(), &model::PolicyView::Emits, "policy %q emits %q", reporter);
#else
  ReportWhereEmpty(model.Policies(), &model::PolicyView::Emits, "policy %q emits no commands", reporter);
#endif

  auto none = [](const auto&) { return false; };
#if defined(CASE_UNREFERENCED)
  ReportUnreferenced(model.Domains(), none, "domain %q has no bounded contexts in %q", reporter);
#else
  ReportUnreferenced(model.Domains(), none, "domain %q has no bounded contexts", reporter);
#endif

#if defined(CASE_FIELD)
  ReportUndeclaredIdentifierFields(model.Entities(), "schema", &model::EntityView::Schema,
                                   "entity %q identifiedBy.field is not declared", reporter);
#else
  ReportUndeclaredIdentifierFields(model.Entities(), "schema", &model::EntityView::Schema,
                                   "entity %q identifiedBy.field %q is not declared in schema.properties", reporter);
#endif

  auto unknown = [](const FeatureFrame&, std::string_view) { return false; };
#if defined(CASE_SCOPE_UNIT)
  ReportUnknownScopeUnits(model, kAggregateVariant, &model::ScopeView::AggregateNode, unknown,
                          &FeatureFrame::BoundedContext, "feature %q references unknown aggregate %q", reporter);
#else
  ReportUnknownScopeUnits(model, kAggregateVariant, &model::ScopeView::AggregateNode, unknown,
                          &FeatureFrame::BoundedContext,
                          "feature %q references unknown aggregate %q in bounded context %q", reporter);
#endif
}

}  // namespace rules
