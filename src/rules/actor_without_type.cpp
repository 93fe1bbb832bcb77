#include "rules/catalog.h"
#include "rules/completeness.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class actorWithoutTypeRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/modeling/actor-without-type",
        .Severity = diag::Severity::Warning,
        .Extension = kCore,
        .Description =
            "An actor is a role that issues commands, and whether a person or a system plays it changes how it is "
            "authorised and implemented. Every actor should therefore state its `type`, human or system. The built-in"
            " schema already requires `type`; this rule keeps the requirement independently of the schema.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    reportWhereAbsent(model.Actors, &model::ActorView::Type, "actor %q has no type", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> newActorWithoutTypeRule() { return std::make_unique<actorWithoutTypeRule>(); }

}  // namespace rules
