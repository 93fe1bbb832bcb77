#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class storyOrphanWorkObjectRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/story-orphan-work-object",
        .Severity = diag::SeverityWarning,
        .Extension = kDomainStorytelling,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newStoryOrphanWorkObjectRule() { return std::make_unique<storyOrphanWorkObjectRule>(); }

}  // namespace rules
