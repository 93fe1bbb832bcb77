#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class aggregateIdentifiedByFieldRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/structure/aggregate-identified-by-field",
        .Severity = diag::SeverityError,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newAggregateIdentifiedByFieldRule() { return std::make_unique<aggregateIdentifiedByFieldRule>(); }

}  // namespace rules
