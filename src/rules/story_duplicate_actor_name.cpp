#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class storyDuplicateActorNameRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/structure/story-duplicate-actor-name",
        .Severity = diag::SeverityError,
        .Extension = kDomainStorytelling,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newStoryDuplicateActorNameRule() { return std::make_unique<storyDuplicateActorNameRule>(); }

}  // namespace rules
