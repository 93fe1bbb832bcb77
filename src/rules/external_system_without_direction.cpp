/*
 * Defines a warning rule about external systems that have no `direction` node. Check gives the
 * model's external systems and the Direction accessor to the shared ReportWhereAbsent helper. The
 * rule therefore keeps the requirement even for a model the schema did not check.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class ExternalSystemWithoutDirectionRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/external-system-without-direction",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "An external system lies outside the model, and the model should say which way the integration runs: "
            "whether the domain calls it, it calls the domain, or both. Every external system should therefore state "
            "its `direction` as inbound, outbound or bidirectional. The built-in schema already requires `direction`;"
            " this rule keeps the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // The accessor is passed as a member pointer rather than as a value read here. That lets one
    // helper serve this rule and the event-data rule alike.
    ReportWhereAbsent(model.ExternalSystems(), &model::ExternalSystemView::Direction,
                      "external-system %q has no direction", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> NewExternalSystemWithoutDirectionRule() {
  return std::make_unique<ExternalSystemWithoutDirectionRule>();
}

}  // namespace rules
