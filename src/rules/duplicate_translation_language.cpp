#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class duplicateTranslationLanguageRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/structure/duplicate-translation-language",
        .Severity = diag::SeverityError,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newDuplicateTranslationLanguageRule() { return std::make_unique<duplicateTranslationLanguageRule>(); }

}  // namespace rules
