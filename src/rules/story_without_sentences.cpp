#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class storyWithoutSentencesRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/structure/story-without-sentences",
        .Severity = diag::SeverityWarning,
        .Extension = kDomainStorytelling,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newStoryWithoutSentencesRule() { return std::make_unique<storyWithoutSentencesRule>(); }

}  // namespace rules
