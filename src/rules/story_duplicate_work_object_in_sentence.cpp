#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class storyDuplicateWorkObjectInSentenceRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/structure/story-duplicate-work-object-in-sentence",
        .Severity = diag::SeverityError,
        .Extension = kDomainStorytelling,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newStoryDuplicateWorkObjectInSentenceRule() { return std::make_unique<storyDuplicateWorkObjectInSentenceRule>(); }

}  // namespace rules
