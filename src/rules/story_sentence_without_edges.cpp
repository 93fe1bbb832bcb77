#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class storySentenceWithoutEdgesRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/structure/story-sentence-without-edges",
        .Severity = diag::SeverityWarning,
        .Extension = kDomainStorytelling,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newStorySentenceWithoutEdgesRule() { return std::make_unique<storySentenceWithoutEdgesRule>(); }

}  // namespace rules
