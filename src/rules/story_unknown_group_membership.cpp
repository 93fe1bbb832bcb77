#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class storyUnknownGroupMembershipRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/structure/story-unknown-group-membership",
        .Severity = diag::SeverityError,
        .Extension = kDomainStorytelling,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newStoryUnknownGroupMembershipRule() { return std::make_unique<storyUnknownGroupMembershipRule>(); }

}  // namespace rules
