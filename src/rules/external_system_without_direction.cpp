#include "rules/catalog.h"
#include "rules/completeness.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class externalSystemWithoutDirectionRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/modeling/external-system-without-direction",
        .Severity = diag::Severity::Warning,
        .Extension = kCore,
        .Description =
            "An external system lies outside the model, and the model should say which way the integration runs: "
            "whether the domain calls it, it calls the domain, or both. Every external system should therefore state "
            "its `direction` as inbound, outbound or bidirectional. The built-in schema already requires `direction`;"
            " this rule keeps the requirement independently of the schema.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    reportWhereAbsent(model.ExternalSystems, &model::ExternalSystemView::Direction,
                      "external-system %q has no direction", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> newExternalSystemWithoutDirectionRule() {
  return std::make_unique<externalSystemWithoutDirectionRule>();
}

}  // namespace rules
