/*
 * Warns about each actor document that has no `type` key. It uses the shared absent-key walk, so
 * findings come in name order and are placed at each actor's name.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class ActorWithoutTypeRule final : public Rule {
 public:
  // kMeta is a function-local static: it is built on the first call and the same object is
  // returned by reference on every later call.
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/actor-without-type",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "An actor is a role that issues commands, and whether a person or a system plays it changes how it is "
            "authorised and implemented. Every actor should therefore state its `type`, human or system. The built-in"
            " schema already requires `type`; this rule keeps the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // Only a missing key is reported. `type: null` counts as present and passes this rule.
    ReportWhereAbsent(model.Actors(), &model::ActorView::Type, "actor %q has no type", reporter);
  }
};

}  // namespace

// The class sits in an anonymous namespace, so this factory is the only way to get one; each call
// returns a new instance.
std::unique_ptr<Rule> NewActorWithoutTypeRule() { return std::make_unique<ActorWithoutTypeRule>(); }

}  // namespace rules
