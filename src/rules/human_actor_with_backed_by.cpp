/*
 * Defines a warning rule about human actors that carry a `backedBy` node. Check walks the actors
 * sorted by name text. It reports at the list itself, so the finding marks exactly what should be
 * removed.
 */
#include <string>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class HumanActorWithBackedByRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/human-actor-with-backed-by",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "`backedBy` names the external systems that implement a system actor. A person is not implemented by "
            "a system, so an actor of `type: human` should not carry a `backedBy` list at all, not even an empty "
            "one. The finding points at the list. The built-in schema already forbids `backedBy` on a human "
            "actor; this rule keeps the prohibition independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::ActorView& actor : sortedByName(model.Actors())) {
      // Only the exact text human matches. An actor whose type is absent, or is another value such
      // as system, is skipped.
      if (model::TextOf(actor.Type()) != "human") continue;
      ast::Node backedBy = actor.BackedBy();
      // Existence alone triggers the report, so an empty list, backedBy: [], is reported just like
      // a filled one.
      if (!backedBy.Exists()) continue;
      std::string message = msg::Sprintf(
          "human actor %q has a backedBy list, which is only meaningful for type: system", model::NameText(actor));
      // The message and location are all the rule sets; no related notes are attached.
      reporter.Report(Finding(message, backedBy.Location()));
    }
  }
};

}  // namespace

std::unique_ptr<Rule> NewHumanActorWithBackedByRule() { return std::make_unique<HumanActorWithBackedByRule>(); }

}  // namespace rules
