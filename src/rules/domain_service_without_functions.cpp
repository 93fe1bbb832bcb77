/*
 * Warns about domain services that list no functions. Check hands all domain services, the
 * Functions accessor and the message to the shared ReportWhereEmpty helper, and the rule keeps no
 * state of its own.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class DomainServiceWithoutFunctionsRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/domain-service-without-functions",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "A domain service holds stateless domain operations that belong to no single consistency unit, and those "
            "operations are its whole content. It should list at least one of them under `functions`, each with its "
            "arguments and its result. The built-in schema already requires at least one function; this rule keeps "
            "the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The accessor goes in as a member-function pointer, so one helper serves every rule of this
    // kind with a different list to inspect.
    ReportWhereEmpty(model.DomainServices(), &model::DomainServiceView::Functions, "domain-service %q has no functions",
                     reporter);
  }
};

}  // namespace

// Each call creates a fresh rule object whose ownership passes to the caller.
std::unique_ptr<Rule> NewDomainServiceWithoutFunctionsRule() {
  return std::make_unique<DomainServiceWithoutFunctionsRule>();
}

}  // namespace rules
