/*
 * Warns about subdomains whose `boundedContexts` list is missing or empty. The walk over the
 * subdomains and the reporting are delegated to the shared ReportWhereEmpty helper, which is given
 * the list accessor and the message format.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class SubdomainWithoutBoundedContextRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/subdomain-without-bounded-context",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "A subdomain classifies part of a domain as core, supporting or generic, and that classification only "
            "means something through the bounded contexts that implement the part. Every subdomain should therefore "
            "list at least one bounded context under `boundedContexts`; a subdomain whose list is missing or empty "
            "classifies nothing. The built-in schema already requires the list with at least one item; this rule "
            "keeps the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The accessor is passed as a member-function pointer so that the helper can call it on each
    // subdomain. The format string keeps its single %q for the element the helper reports.
    ReportWhereEmpty(model.Subdomains(), &model::SubdomainView::BoundedContexts,
                     "subdomain %q lists no bounded contexts", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> NewSubdomainWithoutBoundedContextRule() {
  return std::make_unique<SubdomainWithoutBoundedContextRule>();
}

}  // namespace rules
