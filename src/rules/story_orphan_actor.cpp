#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class storyOrphanActorRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/modeling/story-orphan-actor",
        .Severity = diag::SeverityWarning,
        .Extension = kDomainStorytelling,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newStoryOrphanActorRule() { return std::make_unique<storyOrphanActorRule>(); }

}  // namespace rules
