/*
 * Defines a warning rule about actors that no command or query lists under `actors`. Check first
 * gathers one key per listed name, built from the referrer's domain, its bounded context and the
 * name. It then passes the actors to ReportUnreferenced with a test against that set. Both sides
 * build keys with model::ActorKey, so they agree only when all three parts are equal.
 */
#include <string_view>

#include "rules/catalog.h"
#include "rules/relationships.h"

namespace rules {
namespace {

class OrphanActorRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/orphan-actor",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "An actor is a role that issues commands or runs queries; the `actors` lists of commands and queries "
            "say who may do what. An actor that no command or query names has no part in the model's behaviour: "
            "its permissions are missing, or the role is no longer needed. Since `actors` holds bare names, a "
            "command or query names only the actors of its own bounded context, so an actor named only by a "
            "command of another bounded context is still reported. Scenarios of features and domain stories do not "
            "reference actors for this rule; the latter have actors of their own.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    ReferenceSet named;
    // The order of the maps does not matter here, because these passes only fill a set.
    for (const auto& [key, command] : model.Commands()) AddAll(named, command.ScopeParts(), command.Actors());
    for (const auto& [key, query] : model.Queries()) AddAll(named, query.ScopeParts(), query.Actors());
    ReportUnreferenced(
        model.Actors(),
        [&](const model::ActorView& actor) {
          // An actor matches only when a referrer in its own domain and bounded context names it.
          // For example, clerk listed by a command in Billing does not cover a clerk declared in
          // Shipping.
          return named.contains(model::ActorKey(actor.ScopeParts().Domain(), actor.ScopeParts().BoundedContext(),
                                                model::NameText(actor)));
        },
        "actor %q is not referenced by any command or query", reporter);
  }

 private:
  // The bare names of `actors`, in the referrer's own bounded context.
  static void AddAll(ReferenceSet& named, const model::ScopeView& referrerScope, const ast::Node& actors) {
    std::string_view domain = referrerScope.Domain();
    std::string_view boundedContext = referrerScope.BoundedContext();
    // Items whose Text() is empty are skipped, so they never add a key. Duplicate names collapse
    // in the set.
    for (const ast::Node& item : actors.Seq()) {
      if (std::optional<std::string_view> actor = item.Text())
        named.insert(model::ActorKey(domain, boundedContext, *actor));
    }
  }
};

}  // namespace

std::unique_ptr<Rule> NewOrphanActorRule() { return std::make_unique<OrphanActorRule>(); }

}  // namespace rules
