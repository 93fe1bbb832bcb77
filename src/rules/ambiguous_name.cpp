#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class ambiguousNameRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/structure/ambiguous-name",
        .Severity = diag::SeverityError,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newAmbiguousNameRule() { return std::make_unique<ambiguousNameRule>(); }

}  // namespace rules
