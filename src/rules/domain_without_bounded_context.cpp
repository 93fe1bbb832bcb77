/*
 * Warns about domains that no bounded context names as its domain. Check first collects the domain
 * part of every bounded context's scope into a set. It then lets ReportUnreferenced test each
 * domain's name against that set. Only bounded contexts feed the set, so documents of any other
 * kind never mark a domain as covered.
 */
#include <string_view>

#include <absl/container/flat_hash_set.h>

#include "rules/catalog.h"
#include "rules/relationships.h"

namespace rules {
namespace {

class DomainWithoutBoundedContextRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/domain-without-bounded-context",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "A domain is the sum of what its bounded contexts model; it has no content of its own. A domain that "
            "no bounded context belongs to is an empty name, often left behind by a renamed domain or waiting for "
            "its first context. The rule warns about every domain that no bounded context names as `domain` in its "
            "scope. Only bounded-context documents count: subdomains listing bounded contexts, process managers, "
            "external systems and other documents scoped to the domain do not give it a bounded context.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // Names only, not domain objects: a context scoped to domain "sales" covers whichever domain
    // is named "sales".
    absl::flat_hash_set<std::string_view> domainsWithContexts;
    for (const auto& [key, context] : model.BoundedContexts()) {
      std::string_view domain = context.ScopeParts().Domain();
      // A context whose scope has no domain part adds nothing, so it cannot cover any domain by
      // accident.
      if (!domain.empty()) domainsWithContexts.insert(domain);
    }
    // The predicate is a name lookup in the set built above; domains it rejects are the ones
    // reported with the message.
    ReportUnreferenced(
        model.Domains(),
        [&](const model::DomainView& domain) { return domainsWithContexts.contains(model::NameText(domain)); },
        "domain %q has no bounded contexts", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> NewDomainWithoutBoundedContextRule() {
  return std::make_unique<DomainWithoutBoundedContextRule>();
}

}  // namespace rules
