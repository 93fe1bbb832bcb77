#include "rules/catalog.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class translationIntoOwnLanguageRule final : public Rule {
 public:
  rules::Meta Meta() const override {
    return {
        .ID = "dorv/structure/translation-into-own-language",
        .Severity = diag::SeverityError,
        .Extension = kCore,
        .Description = "Not documented yet.",
    };
  }

  void Check(const Context&, const model::Model&, diag::Reporter&) const override {}
};

}  // namespace

std::unique_ptr<Rule> newTranslationIntoOwnLanguageRule() { return std::make_unique<translationIntoOwnLanguageRule>(); }

}  // namespace rules
