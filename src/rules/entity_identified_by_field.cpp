#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class entityIdentifiedByFieldRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/structure/entity-identified-by-field",
        .Severity = diag::SeverityError,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newEntityIdentifiedByFieldRule() { return std::make_unique<entityIdentifiedByFieldRule>(); }

}  // namespace rules
