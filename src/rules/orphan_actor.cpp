#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class orphanActorRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/orphan-actor",
        .Severity = diag::SeverityWarning,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newOrphanActorRule() { return std::make_unique<orphanActorRule>(); }

}  // namespace rules
